// Frames nobody sees may go undrawn, but nothing may tell: the whole show run
// with every frame unseen, and runs whose frames are unseen up to a moment,
// must show what the run that draws every frame shows, at the same machine
// times, at every section's end and at each moment the host looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "driver/show_driver.h"
#include "session/frame_renderer.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

using platform::MachineClock;
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kAfterLanding = 1500 * MachineClock::kPsPerMs;

struct Shot {
    std::string what;  // "moment", or "end of" and the section
    std::int64_t at_ps = 0;
    session::RgbaFrame frame;
};

// Takes a shot at the first sync point at or after each moment, and at every
// section's end; stops after the last moment when asked to.
class Watch : public platform::SyncHook, public platform::Observer {
public:
    Watch(std::vector<std::int64_t> moments, std::int64_t unseen_until, bool stop_after_last)
        : moments_(std::move(moments)), unseen_until_(unseen_until), stop_after_last_(stop_after_last) {}

    void onSync() override {
        const std::int64_t now = platform::machine().clock.nowPs();
        while (next_ < moments_.size() && now >= moments_[next_]) {
            shoot("moment " + std::to_string(moments_[next_] / MachineClock::kPsPerMs) + " ms");
            ++next_;
            if (next_ == moments_.size() && stop_after_last_) {
                stopped_ = true;  // the sections that end on the way out are not shots
                throw platform::HostStop{platform::HostStop::Reason::TimeLimit};
            }
        }
    }
    std::int64_t quietUntilPs() const override { return next_ < moments_.size() ? moments_[next_] : kNever; }
    std::int64_t unseenUntilPs() const override { return unseen_until_; }
    void onSectionStart(const platform::Section& s) override {
        const std::int64_t now = platform::machine().clock.nowPs();
        starts.push_back(name(s) + " at " + std::to_string(now));
        spans.push_back({now, now});
        open_.push_back(spans.size() - 1);
    }
    void onSectionEnd(const platform::Section& s) override {
        if (!open_.empty()) {
            spans[open_.back()].end = platform::machine().clock.nowPs();
            open_.pop_back();
        }
        if (!stopped_) shoot("end of " + name(s));
    }

    struct Span {
        std::int64_t start, end;
    };
    std::vector<std::string> starts;
    std::vector<Span> spans;  // of the sections, in the order they start
    std::vector<Shot> shots;

private:
    static std::string name(const platform::Section& s) {
        return s.number >= 0 ? "part " + std::to_string(s.number) : std::string(s.id);
    }
    void shoot(std::string what) {
        Shot shot{std::move(what), platform::machine().clock.nowPs(), {}};
        session::renderScreen(platform::machine().vga, 0, shot.frame);
        shots.push_back(std::move(shot));
    }

    std::vector<std::int64_t> moments_;
    std::int64_t unseen_until_;
    bool stop_after_last_;
    std::size_t next_ = 0;
    bool stopped_ = false;
    std::vector<std::size_t> open_;  // sections started, not yet ended
};

// Runs the full show under `watch` until it ends or the watch stops it.
void runShow(Watch& watch) {
    testing_support::startMachine();
    auto& m = platform::machine();
    m.clock.setHook(&watch);
    m.setObserver(&watch);
    try {
        showStart("");
    } catch (const platform::EndOfShow&) {
    } catch (const platform::HostStop&) {
    }
    m.clock.setHook(nullptr);
    m.setObserver(nullptr);
}

void expectSameShot(const Shot& drawn, const Shot& unseen) {
    EXPECT_EQ(unseen.what, drawn.what);
    EXPECT_EQ(unseen.at_ps, drawn.at_ps) << drawn.what;
    EXPECT_EQ(unseen.frame.width, drawn.frame.width) << drawn.what;
    EXPECT_TRUE(unseen.frame.pixels == drawn.frame.pixels) << "the screen differs at " << drawn.what;
}

// Landings in every section of the show's course: just after its start, its
// middle, its last second and its last frames, each off any tick and looked
// at again a while later (often in the next section).
std::vector<std::int64_t> landingsIn(const std::vector<Watch::Span>& sections) {
    constexpr std::int64_t kMs = MachineClock::kPsPerMs;
    std::vector<std::int64_t> at;
    for (const Watch::Span& s : sections) {
        for (std::int64_t t : {s.start + 370 * kMs, (s.start + s.end) / 2 + 13 * kMs, s.end - 1000 * kMs + 7 * kMs,
                               s.end - 150 * kMs}) {
            if (t > s.start && t < s.end) at.push_back(t);
        }
    }
    std::sort(at.begin(), at.end());  // the watches take their moments in order
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

// A landing and, unless the show has ended by then, a look again.
std::vector<std::int64_t> withLookAgain(std::int64_t landing, std::int64_t show_end) {
    if (landing + kAfterLanding >= show_end) return {landing};
    return {landing, landing + kAfterLanding};
}

class UnseenFrames : public ::testing::Test {
protected:
    // The course, a run nobody watches; the landings in its sections; and one
    // run drawing every frame, looked at at every landing and a while after.
    static void SetUpTestSuite() {
        course_ = new Watch({}, kNever, false);
        runShow(*course_);
        landings_ = new std::vector<std::int64_t>(landingsIn(course_->spans));
        show_end_ = course_->spans.back().end;
        std::vector<std::int64_t> moments;
        for (std::int64_t t : *landings_) {
            for (std::int64_t m : withLookAgain(t, show_end_)) moments.push_back(m);
        }
        std::sort(moments.begin(), moments.end());  // a look again may come after a later landing
        drawn_ = new Watch(moments, 0, false);
        runShow(*drawn_);
    }
    static void TearDownTestSuite() {
        delete drawn_;
        delete landings_;
        delete course_;
    }
    static Watch* course_;
    static std::vector<std::int64_t>* landings_;
    static std::int64_t show_end_;
    static Watch* drawn_;
};
Watch* UnseenFrames::course_ = nullptr;
std::vector<std::int64_t>* UnseenFrames::landings_ = nullptr;
std::int64_t UnseenFrames::show_end_ = 0;
Watch* UnseenFrames::drawn_ = nullptr;

TEST_F(UnseenFrames, AShowNobodyWatchesEndsEverySectionAsTheDrawnOne) {
    const Watch& unseen = *course_;
    // Every section has its landings.
    ASSERT_FALSE(unseen.spans.empty());
    for (const Watch::Span& section : unseen.spans) {
        EXPECT_TRUE(std::any_of(landings_->begin(), landings_->end(),
                                [&section](std::int64_t t) { return t > section.start && t < section.end; }))
            << "no landing from " << section.start << " to " << section.end;
    }
    EXPECT_EQ(unseen.starts, drawn_->starts);
    std::vector<const Shot*> drawn_ends;
    for (const Shot& s : drawn_->shots) {
        if (s.what.rfind("end of", 0) == 0) drawn_ends.push_back(&s);
    }
    ASSERT_EQ(unseen.shots.size(), drawn_ends.size());
    for (std::size_t i = 0; i < drawn_ends.size(); ++i) expectSameShot(*drawn_ends[i], unseen.shots[i]);
}

TEST_F(UnseenFrames, ARunUpLandsOnTheDrawnScreen) {
    for (std::int64_t landing : *landings_) {
        SCOPED_TRACE("landing at " + std::to_string(landing / MachineClock::kPsPerMs) + " ms");
        const std::vector<std::int64_t> moments = withLookAgain(landing, show_end_);
        Watch unseen(moments, landing, true);
        runShow(unseen);
        // Every shot, the section ends on the way included, is one the drawn run took too.
        EXPECT_EQ(unseen.shots.back().what, "moment " + std::to_string(moments.back() / MachineClock::kPsPerMs) + " ms");
        for (const Shot& shot : unseen.shots) {
            const Shot* drawn = nullptr;
            for (const Shot& s : drawn_->shots) {
                if (s.what == shot.what) drawn = &s;
            }
            ASSERT_NE(drawn, nullptr) << shot.what;
            expectSameShot(*drawn, shot);
        }
    }
}

}  // namespace

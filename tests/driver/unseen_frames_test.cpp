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
#include "host/frame_renderer.h"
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
    host::RgbaFrame frame;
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
        starts.push_back(name(s) + " at " + std::to_string(platform::machine().clock.nowPs()));
    }
    void onSectionEnd(const platform::Section& s) override {
        if (!stopped_) shoot("end of " + name(s));
    }

    std::vector<std::string> starts;
    std::vector<Shot> shots;

private:
    static std::string name(const platform::Section& s) {
        return s.number >= 0 ? "part " + std::to_string(s.number) : std::string(s.id);
    }
    void shoot(std::string what) {
        Shot shot{std::move(what), platform::machine().clock.nowPs(), {}};
        host::renderScreen(platform::machine().vga, 0, shot.frame);
        shots.push_back(std::move(shot));
    }

    std::vector<std::int64_t> moments_;
    std::int64_t unseen_until_;
    bool stop_after_last_;
    std::size_t next_ = 0;
    bool stopped_ = false;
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

// Landings spread over the show, off any tick, each looked at again a while later.
std::vector<std::int64_t> landings() {
    std::vector<std::int64_t> at;
    for (std::int64_t ms = 2370; ms < 262000; ms += 5000) at.push_back(ms * MachineClock::kPsPerMs);
    at.push_back(245800 * MachineClock::kPsPerMs);  // the greetings ring's last second, looked at again in the finale
    // Middle parts off the grid: the checkerboards receding, the orbit dots rising and falling, the star grown.
    for (std::int64_t ms : {109400, 153500, 161300, 164500}) at.push_back(ms * MachineClock::kPsPerMs);
    // The fan's second phase and its last frames; the sphere's last frames and its collapse.
    for (std::int64_t ms : {171300, 181200, 259300, 259700}) at.push_back(ms * MachineClock::kPsPerMs);
    for (std::int64_t ms : {185500, 189000}) at.push_back(ms * MachineClock::kPsPerMs);  // mosaic wave, its last frames
    for (std::int64_t ms : {190600, 215400}) at.push_back(ms * MachineClock::kPsPerMs);  // the two meter fades
    std::sort(at.begin(), at.end());  // the watches take their moments in order
    return at;
}

std::vector<std::int64_t> withLookAgain(std::int64_t landing) { return {landing, landing + kAfterLanding}; }

class UnseenFrames : public ::testing::Test {
protected:
    // One run drawing every frame, looked at at every landing and a while after.
    static void SetUpTestSuite() {
        std::vector<std::int64_t> moments;
        for (std::int64_t t : landings()) {
            for (std::int64_t m : withLookAgain(t)) moments.push_back(m);
        }
        std::sort(moments.begin(), moments.end());  // a look again may come after a later landing
        drawn_ = new Watch(moments, 0, false);
        runShow(*drawn_);
    }
    static void TearDownTestSuite() {
        delete drawn_;
        drawn_ = nullptr;
    }
    static Watch* drawn_;
};
Watch* UnseenFrames::drawn_ = nullptr;

TEST_F(UnseenFrames, AShowNobodyWatchesEndsEverySectionAsTheDrawnOne) {
    Watch unseen({}, kNever, false);
    runShow(unseen);
    EXPECT_EQ(unseen.starts, drawn_->starts);
    std::vector<const Shot*> drawn_ends;
    for (const Shot& s : drawn_->shots) {
        if (s.what.rfind("end of", 0) == 0) drawn_ends.push_back(&s);
    }
    ASSERT_EQ(unseen.shots.size(), drawn_ends.size());
    for (std::size_t i = 0; i < drawn_ends.size(); ++i) expectSameShot(*drawn_ends[i], unseen.shots[i]);
}

TEST_F(UnseenFrames, ARunUpLandsOnTheDrawnScreen) {
    for (std::int64_t landing : landings()) {
        SCOPED_TRACE("landing at " + std::to_string(landing / MachineClock::kPsPerMs) + " ms");
        Watch unseen(withLookAgain(landing), landing, true);
        runShow(unseen);
        // Every shot, the section ends on the way included, is one the drawn run took too.
        EXPECT_EQ(unseen.shots.back().what, "moment " + std::to_string((landing + kAfterLanding) / MachineClock::kPsPerMs) + " ms");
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

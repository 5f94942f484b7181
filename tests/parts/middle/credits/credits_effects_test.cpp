// The heading slide and the hopping names, on the simulated clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "display/page.h"
#include "display/pcx.h"
#include "parts/middle/credits/credit_effects.h"
#include "parts/middle/credits/credits_part.h"
#include "parts/middle/sync_watch.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"
#include "support/glyph_sheet_fixture.h"
#include "support/machine_fixture.h"

namespace {

using platform::machine;
using testing_support::glyphPixel;
using testing_support::TempDir;

// Compares the whole 11 x 11 cell, background included, so a letter that is one pixel off or
// partly overdrawn does not match. The cell has to lie inside the page.
bool glyphAt(const Page& page, char code, int left, int top) {
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 11; ++c) {
            if (page.pixel(left + c, top + r) != glyphPixel(code, c, r)) return false;
        }
    }
    return true;
}

// What the screen shows at every sync point, reduced to the box around the
// pixels drawn in a band of rows; one entry per change.
class ScreenWatch {
public:
    // left and top are the smallest column and row with a nonzero pixel, each found on its own; an
    // empty band gives 320 and 200.
    struct Frame {
        double ms;
        int left, top;
    };
    // The callback uses this object's frames, so watch_ is declared after them: they exist before
    // it is set up and outlive it. The watch must be created before the effect that it follows.
    ScreenWatch(int first_row, int last_row) : watch_([=, this] { look(first_row, last_row); }) {}
    // Takes in the start time but not the end. Only changes are recorded, so a position reached
    // before from_ms and merely held does not count, and a span without changes gives 320.
    int minLeftBetween(double from_ms, double to_ms) const {
        int m = 320;
        for (const Frame& f : frames) {
            if (f.ms >= from_ms && f.ms < to_ms) m = std::min(m, f.left);
        }
        return m;
    }
    std::vector<Frame> frames;

private:
    void look(int first_row, int last_row) {
        const auto& video = screenMemory();
        int left = 320, top = 200;
        for (int y = first_row; y <= last_row; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (video[std::size_t(y * 320 + x)] != 0) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
            }
        }
        // Compares the corner only; a redraw that leaves left and top alone adds no entry.
        if (frames.empty() || frames.back().left != left || frames.back().top != top) {
            frames.push_back({machine().clock.nowMs(), left, top});
        }
    }
    testing_support::SyncWatch watch_;
};

class CreditEffects : public ::testing::Test {
protected:
    // The order matters: the machine has to run in the directory, and the sheet has to be there,
    // before loadPcx16 can find it by name.
    void SetUp() override {
        testing_support::startMachine(platform::defaultCostProfile(), dir_.path());
        testing_support::writeGlyphSheet(dir_.path());
        loadPcx16("ARTDI012.PCX", FontPicture);
    }
    static bool pagesEqual(platform::MemoryBlock& a, platform::MemoryBlock& b) {
        // 64000 bytes are the 320 x 200 visible pixels; whatever a block holds beyond them is not
        // compared.
        return std::memcmp(a.data(), b.data(), 64000) == 0;
    }
    TempDir dir_;
};

TEST_F(CreditEffects, HeadingSlidesInSwingsTenThenTwoPixelsAndRestsAtColumn80) {
    // A line far below the heading and outside the watched rows, to show that the slide keeps the
    // background.
    for (int x = 0; x < 320; ++x) BackPage.memory[std::size_t(150 * 320 + x)] = 9;
    ScreenWatch watch(10, 20);
    const double start = machine().clock.nowMs();
    slideHeading("      coding");
    const double took = machine().clock.nowMs() - start;

    EXPECT_GE(took, 2700.0);
    EXPECT_LT(took, 2740.0);
    // The channel is left running: the last frame is the first one at rest.
    EXPECT_GT(CountdownTimer::read(1), 7900);
    EXPECT_LE(CountdownTimer::read(1), 8000);

    const std::string_view text = "      coding";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Letters stand 11 columns apart, so the twelfth starts at 80 + 121 = 201. The leading
        // blanks are checked as well.
        EXPECT_TRUE(glyphAt(BackPage, text[i], 80 + 11 * int(i), 10)) << i;
    }
    EXPECT_EQ(BackPage.pixel(0, 150), 9);  // the background stays
    EXPECT_TRUE(pagesEqual(BackPage.memory, WorkPage.memory));
    EXPECT_TRUE(pagesEqual(screenMemory(), WorkPage.memory));

    const auto first = std::find_if(watch.frames.begin(), watch.frames.end(),
                                    [](const auto& f) { return f.left < 320; });
    ASSERT_NE(first, watch.frames.end());
    EXPECT_EQ(first->left, 5);  // x = -50: five blanks skipped, the sixth at 5
    // The second swing reaches 10 pixels left of the resting column, 80 - 10 = 70, and the third
    // only 2, giving 78. Each span begins 10 ms late, so the last frames of the swing before stay
    // out of it.
    EXPECT_EQ(watch.minLeftBetween(start + 710, start + 1700), 70);
    EXPECT_EQ(watch.minLeftBetween(start + 1710, start + 2700), 78);
    EXPECT_EQ(watch.frames.back().left, 80);
}

TEST_F(CreditEffects, NameHopsInAndEachLetterRestsAtItsColumnLandedOrStillRaised) {
    // Rows 25 to 55 hold every position of an 11-pixel letter, from row 30 at the top of a hop to
    // row 50 at rest, with 5 rows to spare for a letter that strays.
    ScreenWatch watch(25, 55);
    const double start = machine().clock.nowMs();
    const std::string_view name = "   zb3 rulez";
    bounceName(name, 40);
    const double took = machine().clock.nowMs() - start;

    EXPECT_GE(took, 3000.0);
    EXPECT_LT(took, 3030.0);
    // Unlike the heading, a name uses its countdown up completely.
    EXPECT_EQ(CountdownTimer::read(1), 0);

    int landed = 0;
    for (std::size_t d = 0; d < name.size(); ++d) {
        SCOPED_TRACE(testing::Message() << "letter " << d);
        // Stays -1 until a match is found. The search starts on the row itself and goes up, so 0
        // means landed and 1 to 10 the height at which the letter stopped.
        int raised = -1;
        for (int hop = 0; hop <= 10 && raised < 0; ++hop) {
            if (glyphAt(BackPage, name[d], 80 + 11 * int(d), 40 - hop)) raised = hop;
        }
        ASSERT_GE(raised, 0) << "not at its column";
        // The flag has to agree with the picture both ways: set for a letter on its row, clear for
        // one left in the air.
        EXPECT_EQ(raised == 0, LandedFlags[d]);
        landed += LandedFlags[d];
    }
    EXPECT_GT(landed, 0);
    EXPECT_TRUE(pagesEqual(BackPage.memory, WorkPage.memory));
    EXPECT_TRUE(pagesEqual(screenMemory(), WorkPage.memory));

    // Letters hop up to 10 pixels above the row and never below it.
    int highest = 200;
    for (const auto& f : watch.frames) highest = std::min(highest, f.top);
    // Row 40 less the full hop of 10. A smaller top would mean a higher hop, a larger one that no
    // frame came near the peak.
    EXPECT_EQ(highest, 30);
}

// A letter lands only if a frame falls within the 0.5 pixel (8.5 ms) around a
// bump's foot, so the frames must come faster than that: started anywhere
// within a timer tick, every name of the credits sets all its letters down.
TEST_F(CreditEffects, EveryCreditsNameComesToRestWithAllItsLettersOnItsRow) {
    auto& m = machine();
    for (const CreditGroup& group : CreditGroups) {
        for (const std::string_view name : {group.first_name, group.second_name}) {
            for (const std::int64_t phase_us : {0, 250, 500, 750}) {
                SCOPED_TRACE(testing::Message() << "'" << name << "' " << phase_us << " us into a tick");
                // Charges time in steps of 10 ns until the tick count changes, so each run starts
                // from a known point just after a tick.
                const std::int64_t tick = m.timer.handlerTicks();
                while (m.timer.handlerTicks() == tick) m.charge(10'000);
                // The clock counts picoseconds, so a microsecond is 1'000'000; a phase of 250
                // starts the name a quarter of a millisecond after the tick.
                m.charge(phase_us * 1'000'000);
                // Without this, letters left by the run before would satisfy glyphAt even if the
                // new ones had not landed.
                BackPage.memory.fill(0);
                bounceName(name, 40);
                for (std::size_t d = 0; d < name.size(); ++d) {
                    EXPECT_TRUE(LandedFlags[d]) << "letter " << d;
                    EXPECT_TRUE(glyphAt(BackPage, name[d], 80 + 11 * int(d), 40)) << "letter " << d;
                }
            }
        }
    }
}

// The text has 13 characters, one more than the 12 of the name that hops in above, so the limit is
// tested right at its edge.
TEST_F(CreditEffects, ANameLongerThanTheLandedFlagsIsARunTimeError) {
    EXPECT_THROW(bounceName("thirteen char", 40), platform::RuntimeError);
}

}  // namespace

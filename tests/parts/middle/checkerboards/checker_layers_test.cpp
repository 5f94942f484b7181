// The checkerboard frames of show part 4 at chosen countdown values.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "display/draw.h"
#include "display/page.h"
#include "display/pcx.h"
#include "parts/middle/checkerboards/checker_layers.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/picture_slot.h"
#include "support/undrawn_frame.h"

namespace {

constexpr std::uint8_t kUntouched = 0xEE;

// Overlay colours 200..209, colour 0 (transparent) on every third pixel.
std::uint8_t overlayPixel(int c, int r) {
    return (c + r) % 3 == 0 ? 0 : std::uint8_t(200 + (c * 7 + r) % 10);
}

bool isOverlayColour(int p) { return p >= 200 && p <= 209; }

class CheckerFrame : public testing_support::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        testing_support::fillPicture(PictureB, 110, 60, overlayPixel);
        ScreenTarget = WorkPage;
    }
    void draw(int t) {
        WorkPage.memory.fill(kUntouched);
        drawCheckerFrame(t);
    }
    // The colours the layers left above the overlay's rows, right of the strip.
    static std::set<int> layerColours() {
        std::set<int> colours;
        for (int y = 0; y < 140; ++y) {
            for (int x = 52; x < 320; ++x) {
                if (WorkPage.pixel(x, y) != kUntouched) colours.insert(WorkPage.pixel(x, y));
            }
        }
        return colours;
    }
    static bool overlayShown() {
        for (int r = 0; r < 60; ++r) {
            for (int c = 0; c < 110; ++c) {
                const int p = WorkPage.pixel(210 + c, 140 + r);
                const int want = overlayPixel(c, r);
                if (want != 0 ? p != want : isOverlayColour(p)) return false;
            }
        }
        return true;
    }
};

TEST_F(CheckerFrame, FirstPhaseAddsTheFartherLayersAfter1500And3000Ms) {
    const struct {
        int t;
        std::set<int> colours;
    } cases[] = {
        {30000, {8}},  {28501, {8}}, {28500, {8}},  // 1500 ms do not yet exceed 1
        {28499, {8, 7}}, {27000, {8, 7}}, {26999, {8, 7, 15}}, {25231, {8, 7, 15}},
    };
    for (const auto& c : cases) {
        draw(c.t);
        EXPECT_EQ(layerColours(), c.colours) << "t = " << c.t;
    }
}

TEST_F(CheckerFrame, LastPhaseStartsWithTheNearLayerAsAnAlignedBoardCutAtColumn52) {
    draw(5130);  // distances as in the table, offsets 0: layer 3 is unscaled
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 52; ++x) ASSERT_EQ(WorkPage.pixel(x, y), kUntouched) << x << "," << y;
        for (int x = 52; x < 320; ++x) {
            // Tiles from (0, -40): squares where the 40-pixel column and row blocks agree.
            const bool near_square = (x / 40) % 2 == ((y + 40) / 40) % 2;
            ASSERT_EQ(WorkPage.pixel(x, y) == 15, near_square) << x << "," << y;
        }
    }
}

TEST_F(CheckerFrame, OverlayOnlyInTheMiddlePhasesWithColourZeroTransparent) {
    const struct {
        int t;
        bool shown;
    } cases[] = {{25231, false}, {25230, true}, {15181, true}, {15180, true}, {12000, true}, {5130, false}};
    for (const auto& c : cases) {
        draw(c.t);
        EXPECT_EQ(overlayShown(), c.shown) << "t = " << c.t;
        if (!c.shown) {
            for (int y = 140; y < 200; ++y) {
                for (int x = 210; x < 320; ++x) ASSERT_FALSE(isOverlayColour(WorkPage.pixel(x, y))) << x << "," << y;
            }
        }
    }
}

TEST_F(CheckerFrame, ThirdPhaseFlashesRandomColoursBelow12000AndDropsTheNearLayerAtTheSwingsBottom) {
    draw(12000);
    EXPECT_EQ(layerColours(), (std::set<int>{7, 8, 15}));
    draw(11999);
    EXPECT_GT(layerColours().size(), 20u);

    draw(13298);  // sin(a) = -1: the near layer's distance is 0, the others 0.4 and 0.2
    EXPECT_EQ(layerColours(), (std::set<int>{7, 8}));
    draw(13598);  // sin(a) = -0.73: the near layer is back
    EXPECT_EQ(layerColours(), (std::set<int>{7, 8, 15}));
}

// Layer 2 (d = 1.2, colour 7) at t = 27300, offset 10: three squares whose left
// edge v / 1.2 lies just under a half, where the quotient in single precision
// rounds to the next column.
TEST_F(CheckerFrame, SquareEdgesRoundTheQuotientItselfNotItsSinglePrecisionValue) {
    draw(27300);
    const struct {
        int column, row;  // the square's left column and a row inside it
    } edges[] = {{167, 60}, {67, 100}, {267, 100}};  // v = 201, 81, 321
    for (const auto& e : edges) {
        EXPECT_EQ(WorkPage.pixel(e.column, e.row), 7) << e.column;
        EXPECT_NE(WorkPage.pixel(e.column - 1, e.row), 7) << e.column;
    }
}

// Every phase, the random colours' and the swing's bottom: an undrawn frame
// leaves WorkPage alone but charges what the drawn one charges and draws the
// same random numbers.
TEST_F(CheckerFrame, AnUndrawnFrameChargesWhatTheDrawnOneChargesAndWritesNothing) {
    auto& clock = platform::machine().clock;
    for (int t : {30000, 26999, 20000, 15180, 11999, 13298, 5130, 3001}) {
        WorkPage.memory.fill(kUntouched);
        const std::uint32_t random = randomState();
        const std::int64_t start = clock.nowPs();
        testing_support::drawUnseen([t] { drawCheckerFrame(t); });
        const std::int64_t undrawn = clock.nowPs() - start;
        const std::uint32_t random_after = randomState();
        EXPECT_TRUE(std::all_of(WorkPage.memory.data(), WorkPage.memory.data() + 65536,
                                [](std::uint8_t b) { return b == kUntouched; }))
            << "t = " << t;

        setRandomState(random);
        const std::int64_t drawn_start = clock.nowPs();
        drawCheckerFrame(t);
        EXPECT_EQ(undrawn, clock.nowPs() - drawn_start) << "t = " << t;
        EXPECT_EQ(random_after, randomState()) << "t = " << t;
    }
}

}  // namespace

// The star zoom: the one-run-per-row fill, the star, the whole part and its Esc key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "display/page.h"
#include "parts/middle/screen_recorder.h"
#include "parts/middle/star_zoom/span_fill.h"
#include "parts/middle/star_zoom/star_drawing.h"
#include "parts/middle/star_zoom/star_part.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::MachineTest;
using testing_support::ScreenRecorder;

// Both differ from the 0 of a cleared page and from each other, so a test can tell outline, filled
// and untouched pixels apart.
constexpr int kBorder = 5, kFill = 7;

class SpanFill : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The lines and fills under test draw through ScreenTarget, while the helpers below read
        // WorkPage, so the two have to be the same page.
        ScreenTarget = WorkPage;
    }
    static void outline(std::initializer_list<std::pair<int, int>> corners) {
        std::vector<std::pair<int, int>> p(corners);
        // The modulo joins the last corner to the first: with three corners, i = 2 draws from p[2]
        // back to p[0]. An open outline would let the fill leak out.
        for (std::size_t i = 0; i < p.size(); ++i) {
            const auto [x1, y1] = p[i];
            const auto [x2, y2] = p[(i + 1) % p.size()];
            pageLine(std::int16_t(x1), std::int16_t(y1), std::int16_t(x2), std::int16_t(y2),
                     kBorder);
        }
    }
    // What a 4-connected flood fill from (x, y) would leave on a copy of the page.
    static std::vector<std::uint8_t> floodFilled(int x, int y) {
        // The page is copied as it stands now, so a test has to call this after drawing its
        // outlines and before spanFill changes the page.
        std::vector<std::uint8_t> page(WorkPage.memory.data(), WorkPage.memory.data() + 64000);
        std::deque<std::pair<int, int>> todo{{x, y}};
        while (!todo.empty()) {
            // The pair is copied, not referenced, because pop_front destroys the element.
            const auto [px, py] = todo.front();
            todo.pop_front();
            if (px < 0 || px > 319 || py < 0 || py > 199) continue;
            auto& pixel = page[std::size_t(py * 320 + px)];
            // A pixel can be queued by several neighbours. Skipping those already filled handles
            // the repeats and is what makes the loop end.
            if (pixel == kBorder || pixel == kFill) continue;
            pixel = kFill;
            todo.insert(todo.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
        }
        return page;
    }
    static bool pageEquals(const std::vector<std::uint8_t>& page) {
        return std::equal(page.begin(), page.end(), WorkPage.memory.data());
    }
};

// A row cuts a convex shape in one unbroken run, so following one run per row must give the same
// result as a true flood fill.
TEST_F(SpanFill, FillsConvexOutlinesWhole) {
    outline({{10, 10}, {100, 40}, {30, 120}});
    outline({{160, 20}, {220, 100}, {160, 180}, {100, 100}});
    outline({{250, 150}, {300, 160}, {310, 190}, {260, 199}, {240, 180}});
    for (const auto& [x, y] : {std::pair{40, 50}, std::pair{160, 100}, std::pair{270, 175}}) {
        // Taken inside the loop, so the expected page already holds the shapes filled in earlier
        // rounds.
        const auto want = floodFilled(x, y);
        spanFill(x, y, kFill, kBorder);
        EXPECT_TRUE(pageEquals(want)) << x << "," << y;
    }
}

TEST_F(SpanFill, SeedOnTheBorderFillsFromTheColumnToItsRight) {
    outline({{50, 90}, {60, 90}, {60, 110}, {50, 110}});
    // The reference starts at column 51 because floodFilled does nothing when its seed is a border
    // pixel.
    const auto want = floodFilled(51, 100);
    spanFill(50, 100, kFill, kBorder);
    EXPECT_TRUE(pageEquals(want));
    EXPECT_EQ(WorkPage.pixel(50, 100), kBorder);
    EXPECT_EQ(WorkPage.pixel(51, 100), kFill);
}

TEST_F(SpanFill, SeedsOffThePageAreClampedToItsEdges) {
    // The seeds clamp to the corners (0, 199) and (319, 0). The page has no border, so from either
    // one the fill has to cover all 64000 pixels.
    for (const auto& [x, y] : {std::pair{-50, 300}, std::pair{400, -20}}) {
        WorkPage.clear();
        spanFill(x, y, kFill, kBorder);
        EXPECT_TRUE(std::all_of(WorkPage.memory.data(), WorkPage.memory.data() + 64000,
                                [](std::uint8_t b) { return b == kFill; }))
            << x << "," << y;
        EXPECT_EQ(WorkPage.memory[64000], 0);  // nothing beyond the image
    }
}

TEST_F(SpanFill, ARowOfBorderToTheRightEdgeEndsThePass) {
    // Left wall at column 29; row 90 is border from column 29 to the right edge.
    pageLine(29, 90, 29, 199, kBorder);
    pageLine(29, 90, 319, 90, kBorder);
    const auto want = floodFilled(100, 150);
    // Going up from row 150, the pass finds no free column in row 90 and has to stop there. To the
    // right and below, only the page edges bound the area.
    spanFill(100, 150, kFill, kBorder);
    EXPECT_TRUE(pageEquals(want));

    // A border seed in the last column leaves no run at all.
    WorkPage.clear();
    pageLine(319, 0, 319, 199, kBorder);
    // The step to the right of the border would lead to column 320, which is off the page. The
    // count covers all 65536 bytes, so a pixel written past the image would show up too.
    spanFill(319, 100, kFill, kBorder);
    EXPECT_EQ(std::count(WorkPage.memory.data(), WorkPage.memory.data() + 65536, kFill), 0);
}

TEST_F(SpanFill, FollowsOneRunPerRow) {
    // A run ending at column 1 ends both passes at once.
    pageLine(2, 90, 2, 110, kBorder);
    // The wall at column 2 leaves a run of columns 0 and 1. Only the seed row is filled; rows 99
    // and 101 stay empty although they are open.
    spanFill(0, 100, kFill, kBorder);
    EXPECT_EQ(WorkPage.pixel(0, 100), kFill);
    EXPECT_EQ(WorkPage.pixel(1, 100), kFill);
    EXPECT_EQ(WorkPage.pixel(0, 99), 0);
    EXPECT_EQ(WorkPage.pixel(1, 101), 0);

    // A box split at the top by a wall: only the arm found from the left end is filled.
    WorkPage.clear();
    outline({{20, 50}, {300, 50}, {300, 150}, {20, 150}});
    pageLine(160, 50, 160, 120, kBorder);
    // From row 140 up to row 121 the run spans the whole box. At row 120 the wall begins, and only
    // the part left of column 160 is followed, so (200, 121) is filled and (200, 120) is not. A
    // flood fill would have reached both arms.
    spanFill(100, 140, kFill, kBorder);
    EXPECT_EQ(WorkPage.pixel(100, 60), kFill);
    EXPECT_EQ(WorkPage.pixel(200, 121), kFill);
    EXPECT_EQ(WorkPage.pixel(200, 120), 0);
    EXPECT_EQ(WorkPage.pixel(200, 60), 0);
}

// The point at `angle` (anticlockwise on the screen) and `distance` from the centre.
std::pair<int, int> polar(double angle, double distance) {
    // The sine is subtracted because rows count downwards: distance 21 at angle 0 gives (181,
    // 100), and a quarter turn gives (160, 79).
    return {int(std::lround(std::cos(angle) * distance + 160)),
            int(std::lround(100 - std::sin(angle) * distance))};
}

double distanceFromCentre(int x, int y) {
    return std::hypot(x - 160, y - 100);
}

TEST_F(SpanFill, StarWithItsPentagonFilledStandsSolid) {
    const float a = 0.5f;
    drawStar(21, a, 28);
    EXPECT_EQ(WorkPage.pixel(160, 100), 0);  // the pentagon is left open
    // Fill and border are the same colour here, so the star's own pixels are what stops the fill.
    spanFill(160, 100, 28, 28);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const double d = distanceFromCentre(x, y);
            if (WorkPage.pixel(x, y) == 28) {
                // The limit is 21 plus 0.71, the half-pixel diagonal by which rounding can move a
                // tip outwards.
                ASSERT_LE(d, 21.71) << x << "," << y;
            } else {
                // No unfilled pixel may remain within 6 of the centre, so a hole in the pentagon
                // fails here.
                ASSERT_GT(d, 6.0) << x << "," << y;
            }
        }
    }
    // 0.628 is about a tenth of a full turn. The odd multiples are the five tips, and the even
    // ones, 2 to 10, lie midway between them.
    for (int i = 1; i <= 9; i += 2) {
        const auto [tx, ty] = polar(i * 0.628 + a, 21);
        EXPECT_EQ(WorkPage.pixel(tx, ty), 28) << "tip " << i;
        const auto [gx, gy] = polar((i + 1) * 0.628 + a, 12);  // between two tips
        EXPECT_EQ(WorkPage.pixel(gx, gy), 0) << "gap " << i + 1;
    }
}

class StarPart : public MachineTest {};

TEST_F(StarPart, FirstFrameShowsFourStarsOfSizeTwentyOne) {
    ScreenRecorder recorder;
    const auto first = recorder.atFirstChange();
    starPart();
    const auto& shot = recorder.shot(first);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // A tip at 21 is at most half a pixel off in x and y when rounded.
            if (shot.pixel(x, y) != 0) {
                ASSERT_LE(distanceFromCentre(x, y), 21.71) << x << "," << y;
            }
        }
    }
    // Their first tips, turned by -0.1, 0.1, 0.3 and 0.5 radians.
    const std::pair<float, int> stars[] = {
        {0.5f - 0.6f, 22}, {0.5f - 0.4f, 24}, {0.5f - 0.2f, 26}, {0.5f, 28}};
    // Neighbouring stars are 0.2 radians apart, about 4 pixels at distance 21, so each tip stays
    // visible beside the stars drawn over it.
    for (const auto& [a, colour] : stars) {
        const auto [x, y] = polar(0.628 + a, 21);
        EXPECT_EQ(shot.pixel(x, y), colour) << colour;
    }
    // The centre belongs to the star of colour 28, which lies on top with its pentagon filled.
    EXPECT_EQ(shot.pixel(160, 100), 28);
}

TEST_F(StarPart, LastsAboutThreeAndAHalfSecondsAndEndsGrey) {
    auto& m = platform::machine();
    starPart();
    EXPECT_NEAR(m.clock.nowMs(), 3420, 40);
    EXPECT_GT(CountdownTimer::read(1), 28900);
    EXPECT_TRUE(std::all_of(m.vga.video().data(), m.vga.video().data() + 64000,
                            [](std::uint8_t b) { return b == 28; }));
    for (int i = 16; i <= 31; ++i) {
        // The ramp runs from 0 at colour 16 to 60 at colour 31, so the colour 28 that covers the
        // final screen shows as grey 48.
        const auto grey = std::uint8_t(4 * i - 64);
        EXPECT_EQ(m.vga.dacEntry(i), (std::array<std::uint8_t, 3>{grey, grey, grey})) << i;
    }
    EXPECT_EQ(&ScreenTarget.block(), &WorkPage.memory);
}

TEST_F(StarPart, EscEndsTheZoomAfterTheFrameAndStillFillsTheScreen) {
    auto& m = platform::machine();
    m.keyboard.push({27, 1});
    starPart();
    // Less than 30 ms leaves time for about one frame, yet the screen must end in the same solid
    // colour as after a full run.
    EXPECT_LT(m.clock.nowMs(), 30);
    EXPECT_TRUE(std::all_of(m.vga.video().data(), m.vga.video().data() + 64000,
                            [](std::uint8_t b) { return b == 28; }));
}

TEST(StarKeys, EscFromTheCommandLineEndsPartEight) {
    testing_support::TempDir dir;
    const auto run = testing_support::runDemo({"--headless", "--trace", "t.jsonl", "--part-frames",
                                               "out", "--keys", "1:esc", "WARP", "8"},
                                              dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    double part8_end = -1;
    for (const auto& line : testing_support::traceLines(dir.path() / "t.jsonl")) {
        if (line.find("\"part\":8,") != std::string::npos &&
            testing_support::eventOf(line) == "part_end") {
            part8_end = std::stod(line.substr(line.find(':') + 1));
        }
    }
    // Left alone the part would last about 3420 ms, so an end just after 1000 shows that the key
    // stopped it.
    EXPECT_GE(part8_end, 1000);
    EXPECT_LT(part8_end, 1050);
    // The picture of the part has to be written even when a key cuts the part short.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "part08.png"));
}

}  // namespace

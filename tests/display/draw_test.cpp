// Drawing primitives on the screen, the random generator, the pause and the key poll.
#include <gtest/gtest.h>

#include <cmath>

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"
#include "support/quiet_hook.h"

namespace {

using platform::machine;

// Bounds start inverted, left and top at 1 << 20 and right and bottom at -1, so the first matching
// pixel sets all four through min and max. With no match, count stays 0 and left stays greater
// than right.
struct Extent {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};

// Scans the visible screen of the current mode through screenPixel; a mode other than 640x480 is
// read as 320x200. The result covers every pixel of that colour, whoever drew it, so tests clear
// the screen between shapes that share a colour.
Extent extentOf(int colour) {
    Extent e;
    const int w = currentDisplayMode() == DisplayMode::Graphics640x480 ? 640 : 320;
    const int h = w == 640 ? 480 : 200;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (screenPixel(x, y) == colour) {
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
                ++e.count;
            }
    return e;
}

class Hires : public testing_support::MachineTest {
protected:
    void SetUp() override {
        // The base fixture runs first, so the mode is set on the state it leaves behind.
        testing_support::MachineTest::SetUp();
        setDisplayMode(DisplayMode::Graphics640x480);
    }
};

TEST_F(Hires, FillBoxCornersInEitherOrderFillTheSameRectangle) {
    // Both corners belong to the box: columns 10 to 30 and rows 20 to 40 are 21 each, hence 441
    // pixels.
    fillBox(30, 40, 10, 20, 3);
    const Extent a = extentOf(3);
    // Without the clear, the second count would include the first box.
    clearScreen();
    fillBox(10, 20, 30, 40, 3);
    const Extent b = extentOf(3);
    EXPECT_EQ(a.count, 21 * 21);
    EXPECT_EQ(b.count, a.count);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, 20);
}

// A row is one run of the screen's bytes: the pixels on the screen, charged
// as line pixels, in either direction, clipped at both ends.
TEST_F(Hires, RowsDrawAndChargeTheirPixelsOnTheScreen) {
    struct RowCase {
        int x1, x2, y;
        int left, right;  // left > right: nothing drawn
    };
    // The row from -30 to 700 is cut to 0..639. The last three cases lie left of the screen, one
    // row below it and one row above it, and must draw and charge nothing.
    const RowCase cases[] = {{10, 20, 5, 10, 20}, {20, 10, 5, 10, 20}, {-30, 700, 479, 0, 639},
                             {7, 7, 0, 7, 7}, {-9, -1, 3, 1, 0}, {5, 50, 480, 1, 0}, {630, 650, -1, 1, 0}};
    const std::int64_t each = machine().cost().hires_pixel_drawn;
    // A zero price would let the charge check below pass for a line that charges nothing.
    ASSERT_GT(each, 0);
    for (const RowCase& c : cases) {
        clearScreen();
        // Read after clearScreen so that its cost stays out. The closing clock read comes after
        // extentOf, so the exact match also relies on screenPixel taking no time.
        const std::int64_t before = machine().clock.nowPs();
        drawLine(c.x1, c.y, c.x2, c.y, 6);
        const Extent e = extentOf(6);
        // Both ends count: 10..20 is 11 pixels, the clipped row 640, and the inverted pair 1, 0
        // gives none.
        const int n = c.left <= c.right ? c.right - c.left + 1 : 0;
        EXPECT_EQ(e.count, n) << c.x1 << ".." << c.x2 << " row " << c.y;
        if (n > 0) {
            EXPECT_TRUE(e.left == c.left && e.right == c.right && e.top == c.y && e.bottom == c.y);
        }
        EXPECT_EQ(machine().clock.nowPs() - before, n * each) << c.x1 << ".." << c.x2 << " row " << c.y;
    }
}

struct ArcCase {
    float start, end;
    int left, top, right, bottom;
};

// Angles are in radians and rows grow downwards, so around centre (300, 200) with radius 100 the
// angle pi/2 is the top at row 100 and pi is the left edge at column 200. A start greater than the
// end, as from 3 * pi / 2 to pi / 2, passes through angle 0. The bounds are exact, so the arc has
// to include its end points.
TEST_F(Hires, ArcsRunCounterClockwiseFromStartToEnd) {
    const float pi = 3.14159265f;
    const ArcCase cases[] = {
        {pi / 2, pi, 200, 100, 300, 200},             // upper-left quarter
        {3 * pi / 2, pi / 2, 300, 100, 400, 300},     // right half, through angle 0
        {0, pi / 2, 300, 100, 400, 200},              // upper-right quarter
    };
    for (const ArcCase& c : cases) {
        clearScreen();
        drawCircle(300, 200, 100, 5, Arc{c.start, c.end});
        const Extent e = extentOf(5);
        EXPECT_EQ(e.left, c.left) << c.start << ".." << c.end;
        EXPECT_EQ(e.top, c.top) << c.start << ".." << c.end;
        EXPECT_EQ(e.right, c.right) << c.start << ".." << c.end;
        EXPECT_EQ(e.bottom, c.bottom) << c.start << ".." << c.end;
    }
}

// The end angle 2 * pi names the same point as the start 0, so this pins that such an arc is the
// full outline and not a single point.
TEST_F(Hires, AnArcOfAWholeTurnIsTheWholeCircle) {
    drawCircle(300, 200, 100, 5);
    const Extent circle = extentOf(5);
    clearScreen();
    drawCircle(300, 200, 100, 5, Arc{0, 2 * 3.14159265f});
    EXPECT_EQ(extentOf(5).count, circle.count);
}

TEST_F(Hires, AspectBelowOneFlattensTheEllipse) {
    // The aspect scales the vertical radius only: 100 stays 100 across, giving 201 columns, while
    // 75 down gives about 151 rows.
    drawCircle(300, 200, 100, 6, std::nullopt, 0.75f);
    const Extent e = extentOf(6);
    EXPECT_EQ(e.right - e.left + 1, 201);
    EXPECT_NEAR(e.bottom - e.top + 1, 151, 1);
}

TEST_F(Hires, FloodFillFillsTheDiscAndStopsAtTheOutline) {
    drawCircle(320, 240, 40, 9);
    const int outline = extentOf(9).count;
    // The last argument is both the fill colour and the colour that stops the fill, so the outline
    // and the inside are counted together afterwards.
    floodFill(320, 240, 9);
    const Extent e = extentOf(9);
    EXPECT_EQ(e.left, 280);
    EXPECT_EQ(e.right, 360);
    // A radius of 40 plus half a pixel of outline gives an area of about 5153; the 200 allows for
    // the stepped edge.
    EXPECT_NEAR(e.count, 3.14159 * 40.5 * 40.5, 200);
    EXPECT_GT(e.count, outline * 10);
    // A seed that already has the fill colour changes nothing.
    floodFill(320, 240, 9);
    EXPECT_EQ(extentOf(9).count, e.count);
}

TEST_F(Hires, FloodFillDoesNotLeakThroughDiagonalSteps) {
    for (int i = 0; i < 50; ++i) drawLine(100, 100 + i, 100 + i, 100, 2);  // nothing but diagonals
    drawLine(100, 100, 100, 150, 2);
    drawLine(100, 100, 150, 100, 2);
    floodFill(105, 105, 2);
    EXPECT_EQ(screenPixel(200, 200), 0);
    EXPECT_EQ(screenPixel(0, 0), 0);
}

TEST_F(Hires, SavedRectanglesComeBackExactlyAndTooSmallBuffersFail) {
    fillBox(10, 10, 20, 20, 4);
    setPixel(15, 15, 7);
    AreaBuffer buffer(6004);
    saveRect(10, 10, 20, 20, buffer);
    // The rectangle's corner moves from (10, 10) to (100, 50), so the marked pixel (15, 15) lands
    // on (105, 55) and the corner (20, 20) on (110, 60). The pixel at (111, 61) is just past the
    // copy and stays 0.
    restoreRect(100, 50, buffer);
    EXPECT_EQ(screenPixel(105, 55), 7);
    EXPECT_EQ(screenPixel(110, 60), 4);
    EXPECT_EQ(screenPixel(111, 61), 0);
    AreaBuffer tiny(100);
    // The rectangle is 101 by 101 pixels because both corners are included.
    EXPECT_THROW(saveRect(0, 0, 100, 100, tiny), platform::RuntimeError);
}

TEST_F(Hires, PrimitivesClipToTheScreen) {
    drawLine(-100, -100, 1000, 1000, 3);
    drawCircle(639, 479, 300, 3);
    // Drawn after the diagonal, which also crosses (0, 0) in colour 3, so the 4 found there is the
    // box's. The flood fill that follows has its seed off the screen and must leave that pixel
    // alone.
    fillBox(-5, -5, 5, 5, 4);
    floodFill(-1, -1, 5);
    EXPECT_EQ(screenPixel(0, 0), 4);
    // A negative radius is an error, unlike coordinates off the screen, which are clipped.
    EXPECT_THROW(drawCircle(0, 0, -1, 3), platform::RuntimeError);
}

TEST(Random, FirstValuesAfterStartAreFixed) {
    // The generator's state outlives a call, so it is set here to make the values independent of
    // earlier tests. The second value continues from the first; both are fractions of 2^24.
    setRandomState(0x050000);
    EXPECT_FLOAT_EQ(rnd(), 11837123.0f / 16777216.0f);
    EXPECT_FLOAT_EQ(rnd(), 8949370.0f / 16777216.0f);
}

TEST(Random, RandomizeXorsTheDoublesHighWordsIntoBits8To23) {
    setRandomState(0x1234AB);
    // The two high words are 0x40E5 and 0x1800, whose XOR is 0x58E5. It replaces 0x1234 in bits 8
    // to 23, and the low byte 0xAB survives.
    randomize(43200.0);  // 0x40E5180000000000
    EXPECT_EQ(randomState(), 0x58E5ABu);
}

TEST(Numeric, RealsRoundHalvesToEven) {
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.6, -1}};
    for (auto [v, expected] : cases) EXPECT_EQ(numeric::roundInt(v), expected) << v;
    EXPECT_EQ(numeric::floorInt(-2.5), -3);
    EXPECT_EQ(numeric::truncInt(-2.5), -2);
    // 40000 is above 32767, the largest signed 16-bit value, and must throw rather than wrap.
    EXPECT_THROW(numeric::roundInt(40000.0), platform::RuntimeError);
}

TEST(Numeric, NearestWholeIsTheLibrarysRounding) {
    // 0.49999999999999994 is the double just below 0.5, where adding 0.5 and taking the floor
    // would wrongly give 1. The values near 2^52 are where doubles stop having fractions, and
    // those around 2^31 would break a detour through a 32-bit integer.
    const double cases[] = {0.49999999999999994, -0.49999999999999994, 0.5000000000000001, 1e-300,
                            4503599627370495.5, -4503599627370495.5, 4503599627370496.0, 9007199254740993.0,
                            -1e300, 2147483647.5, -2147483648.5, 12345.5, -12346.5, 7.0};
    for (double v : cases) EXPECT_EQ(numeric::nearestWhole(v), std::nearbyint(v)) << v;
    // NaN never compares equal, even to itself, so it can't be one of the cases above.
    EXPECT_TRUE(std::isnan(numeric::nearestWhole(std::nan(""))));
    EXPECT_THROW(numeric::roundLong(std::nan("")), platform::RuntimeError);
}

class Services : public testing_support::MachineTest {};

TEST_F(Services, PauseAcrossMidnightEndsHalfASecondAfterIt) {
    // Half a second before midnight, so a one-second pause crosses the point where secondsClock
    // drops back to 0.
    machine().timeOfDay.setStart(86399.5);
    const float start = secondsClock();
    pauseSeconds(1);
    const float now = secondsClock();
    EXPECT_LT(now, 1.0f);  // past midnight, not waiting for 86400.5
    // Adding the day's 86400 seconds undoes the wrap and gives the elapsed time; the 0.06 above
    // one second leaves room for a single step of the clock.
    EXPECT_GE(now + 86400.0f - start, 1.0f);
    EXPECT_LT(now + 86400.0f - start, 1.06f);
}

// A pause passes the reads between two steps of the clock in one go; it must
// end when a loop of reads does, with the host called at the same moments
// once it is no longer quiet.
TEST_F(Services, PauseIsALoopOfClockReads) {
    // Runs one variant on a freshly started machine and returns its end time with the hook calls
    // it recorded. Both variants start from the same state, so any difference comes from
    // pauseSeconds.
    auto run = [](std::int64_t quiet, bool plain) {
        testing_support::startMachine();
        testing_support::QuietHook hook;
        hook.quiet_until = quiet;
        machine().clock.setHook(&hook);
        machine().clock.charge(300'000'000);  // off any step of the clock
        if (plain) {
            const float start = secondsClock();
            while (secondsClock() - start < 0.3f) {
            }
        } else {
            pauseSeconds(0.3f);
        }
        // The hook is local to this lambda, so the clock must drop it before it is destroyed.
        machine().clock.setHook(nullptr);
        return std::make_pair(machine().clock.nowPs(), hook.watchedCalls());
    };
    for (std::int64_t quiet : testing_support::kQuietTimes) {
        const auto plain = run(quiet, true), paused = run(quiet, false);
        EXPECT_EQ(paused.first, plain.first) << quiet;
        EXPECT_EQ(paused.second, plain.second) << quiet;
    }
}

TEST_F(Services, ShortPausesLastUntilTheClocksNextStep) {
    const double start = machine().clock.nowMs();
    pauseSeconds(0.03f);
    // The pause is shorter than one step of the clock, so it ends at the first step, at most about
    // 55 ms away. The lower bound rules out a return without waiting.
    EXPECT_LE(machine().clock.nowMs() - start, 56);
    EXPECT_GT(machine().clock.nowMs() - start, 0.5);
}

TEST_F(Services, PollKeyNeverWaitsAndReturnsExtendedKeysAsTwoCharacters) {
    EXPECT_EQ(pollKey(), "");
    machine().keyboard.push({27, 1});
    machine().keyboard.push({0, 0x48});
    EXPECT_EQ(pollKey(), "\x1b");
    // The explicit length 2 keeps the leading zero character, which would otherwise end the string
    // and make it equal to the empty result.
    EXPECT_EQ(pollKey(), std::string("\0\x48", 2));
    EXPECT_EQ(pollKey(), "");
}

}  // namespace

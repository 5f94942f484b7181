// The block landscape: its tables, one row of blocks, and the whole part.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/page.h"
#include "parts/middle/landscape/landscape_part.h"
#include "parts/middle/landscape/landscape_rows.h"
#include "parts/middle/landscape/landscape_tables.h"
#include "parts/middle/screen_recorder.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/undrawn_frame.h"

namespace {

using testing_support::MachineTest;

TEST(LandscapeTables, HeightsSpanFifteenToSixtyThreeSymmetrically) {
    HeightMap.create();
    int lowest = 99, highest = 0;
    for (int c = 1; c <= 60; ++c) {
        for (int r = 1; r <= 60; ++r) {
            lowest = std::min<int>(lowest, HeightMap(c, r));
            highest = std::max<int>(highest, HeightMap(c, r));
            EXPECT_EQ(HeightMap(c, r), HeightMap(r, c)) << c << "," << r;
        }
    }
    EXPECT_EQ(lowest, 15);
    EXPECT_EQ(highest, 63);
    HeightMap.release();

    RowWidth.create();
    EXPECT_FLOAT_EQ(RowWidth(1), 1.0f / 7 + 7);
    EXPECT_FLOAT_EQ(RowWidth(30), 30.0f / 7 + 7);
    RowWidth.release();
}

TEST(LandscapeTables, MapColumnTakesTheRemainderZeroToFiftyNine) {
    struct Case {
        int k, wave, column;
    };
    for (const Case& c : {Case{-14, -14, 48}, Case{-14, -1, 1}, Case{0, 0, 16}, Case{15, 29, 60},
                          Case{15, 30, 1}, Case{15, 44, 15}}) {
        EXPECT_EQ(landscapeMapColumn(c.k, c.wave), c.column) << c.k << " " << c.wave;
    }
}

class LandscapeRows : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        HeightMap.create();
        RowWidth.create();
        ScreenTarget = WorkPage;
    }
    void TearDown() override {
        HeightMap.release();
        RowWidth.release();
    }
    // The lowest row of column x that a block covers, -1 for none.
    static int lowestDrawnRow(int x) {
        for (int y = 199; y >= 0; --y) {
            if (WorkPage.pixel(x, y) != 0) return y;
        }
        return -1;
    }
};

TEST_F(LandscapeRows, NegativeSumsWrapToTheFarMapColumns) {
    // Nearest row, scroll 0: map row 31. With wave -14 the rightmost block
    // (k = -14) shows column 48; its left neighbour overdraws the column they share.
    drawBlockRow(30, 0, -14, 4.15f);
    const int bottom = lowestDrawnRow(319);
    ASSERT_GT(bottom, 0);
    EXPECT_EQ(WorkPage.pixel(319, bottom), HeightMap(48, 31));
    EXPECT_EQ(WorkPage.pixel(318, bottom), HeightMap(49, 31));
    // The leftmost block (k = 15, column 17) starts left of the page and is cut at 0.
    EXPECT_EQ(WorkPage.pixel(0, bottom), HeightMap(17, 31));
}

TEST_F(LandscapeRows, FirstFrameZoomShowsTheTwoFarthestRowsOnly) {
    for (int j = 3; j <= 30; ++j) drawBlockRow(j, 40, 15, 0.15f);
    EXPECT_TRUE(std::all_of(WorkPage.memory.data(), WorkPage.memory.data() + 65536,
                            [](std::uint8_t b) { return b == 0; }));
    drawBlockRow(1, 40, 15, 0.15f);
    drawBlockRow(2, 40, 15, 0.15f);
    EXPECT_NE(WorkPage.pixel(160, 199), 0);  // row 2 reaches the bottom of the page
    EXPECT_EQ(WorkPage.pixel(160, 100), 0);  // sky above the far row
    for (int y = 200; y < 204; ++y) EXPECT_EQ(WorkPage.memory[std::size_t(y * 320 + 160)], 0);
}

TEST_F(LandscapeRows, AnUndrawnRowChargesWhatTheDrawnRowChargesAndWritesNothing) {
    struct Case {
        int j, scroll, wave;
        float zoom;
    };
    // The far rows at the first frame's zoom (some blocks off the page), the
    // nearest rows cut at the bottom, and the swing's extremes.
    auto& clock = platform::machine().clock;
    for (const Case& c : {Case{1, 40, 15, 0.15f}, Case{2, 0, -14, 0.15f}, Case{30, 0, -14, 4.15f},
                          Case{17, 59, 44, 5.5f}, Case{8, 13, 1, 0.5f}}) {
        WorkPage.clear();
        const std::int64_t start = clock.nowPs();
        testing_support::drawUnseen([&c] { drawBlockRow(c.j, c.scroll, c.wave, c.zoom); });
        const std::int64_t undrawn = clock.nowPs() - start;
        EXPECT_TRUE(std::all_of(WorkPage.memory.data(), WorkPage.memory.data() + 65536,
                                [](std::uint8_t b) { return b == 0; }));
        const std::int64_t drawn_start = clock.nowPs();
        drawBlockRow(c.j, c.scroll, c.wave, c.zoom);
        EXPECT_EQ(undrawn, clock.nowPs() - drawn_start) << "row " << c.j << " zoom " << c.zoom;
    }
}

class LandscapePart : public MachineTest {};

TEST_F(LandscapePart, RunsTwentyOneSecondsAndLeavesTheSkyColours) {
    using testing_support::ScreenRecorder;
    auto& m = platform::machine();
    m.keyboard.push({27, 1});
    BackPage.memory.fill(7);
    ScreenRecorder recorder;
    const auto small_plate = recorder.at(25);
    const auto half_plate = recorder.at(1000);

    landscapePart();

    const double ms = m.clock.nowMs();
    EXPECT_NEAR(ms, 21000, 100);
    EXPECT_NEAR(CountdownTimer::read(1), 13000, 50);
    EXPECT_EQ(m.keyboard.size(), 1);  // Esc waits for a part that reads keys
    EXPECT_EQ(m.vga.dacEntry(0), (std::array<std::uint8_t, 3>{30, 40, 63}));
    for (int i = 1; i <= 63; ++i) {
        EXPECT_EQ(m.vga.dacEntry(i),
                  (std::array<std::uint8_t, 3>{0, std::uint8_t(i), std::uint8_t(63 - i)}));
    }
    EXPECT_TRUE(std::all_of(BackPage.memory.data(), BackPage.memory.data() + 64000,
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(&ScreenTarget.block(), &WorkPage.memory);
    EXPECT_TRUE(
        std::equal(WorkPage.memory.data(), WorkPage.memory.data() + 64000, m.vga.video().data()));
    EXPECT_EQ(WorkPage.pixel(160, 0), 0);  // sky at the top
    EXPECT_GE(WorkPage.pixel(160, 180), 15);

    // The plate grows from columns 130..189, rows 80..119; a second later it
    // spans about 93..226 and 94..158.
    struct Probe {
        int x, y, colour;
    };
    const auto& small = recorder.shot(small_plate);
    for (const Probe& p : {Probe{131, 81, 50}, Probe{188, 118, 50}, Probe{128, 81, 0},
                           Probe{131, 79, 0}, Probe{131, 121, 0}}) {
        EXPECT_EQ(small.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    const auto& half = recorder.shot(half_plate);
    for (const Probe& p :
         {Probe{94, 120, 50}, Probe{225, 120, 50}, Probe{160, 95, 50}, Probe{160, 156, 50},
          Probe{90, 120, 0}, Probe{229, 120, 0}, Probe{160, 92, 0}, Probe{160, 161, 0}}) {
        EXPECT_EQ(half.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

}  // namespace

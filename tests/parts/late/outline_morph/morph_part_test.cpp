// The outline morph: its level and interpolation, the order in which the trail
// is drawn and moved on, a full run and an early end by a key.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "display/draw.h"
#include "display/numeric.h"
#include "display/page.h"
#include "parts/late/outline_morph/outline_morph_part.h"
#include "parts/late/outline_morph/shape_table.h"
#include "parts/late/outline_tables.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/quiet_hook.h"
#include "support/undrawn_frame.h"

namespace {

using platform::machine;

class OutlineMorph : public testing_support::MachineTest {
protected:
    void TearDown() override { releaseOutlineTables(); }
};

TEST_F(OutlineMorph, LevelRoundsHalvesToEven) {
    struct Case {
        std::uint16_t t;
        int level;
    };
    const Case cases[] = {{1000, 0}, {995, 0}, {985, 2}, {15, 98}, {5, 100}, {0, 100}};
    for (const Case& c : cases) EXPECT_EQ(morphLevel(c.t), c.level) << "t = " << c.t;
}

TEST_F(OutlineMorph, OffsetsAreRoundedDown) {
    struct Case {
        float d;
        int level;
        int offset;
    };
    const Case cases[] = {{-1, 50, -1}, {1, 50, 0}, {-3, 33, -1}, {3, 33, 0},
                          {-300, 1, -3}, {-319, 100, -319}, {160, 100, 160}};
    createOutlineTables();
    OutlineTables& o = *MorphTables;
    for (const Case& c : cases) {
        for (int i = 1; i <= 24; ++i) {
            o.prevX[i] = 100;
            o.prevY[i] = 50;
            o.dX[i] = c.d;
            o.dY[i] = -c.d;
        }
        placeOutline(c.level);
        EXPECT_EQ(o.TX[1][24] - 100, c.offset) << c.d << " at level " << c.level;
        EXPECT_EQ(o.TY[1][1] - 50, numeric::floorInt(c.level * -c.d / 100.0)) << -c.d;
    }
}

// Level j's points all stand in column 10 j, point i at row 5 i + 40. Drawn
// as the show draws them, each segment of level j > 1 runs from column 10 j
// to level j - 1's column, and its closing line stands in level j - 1's
// column; newer levels cover older ones where they meet.
TEST_F(OutlineMorph, TrailMixesEachLevelWithTheOneAfterItAndMovesItUp) {
    createOutlineTables();
    OutlineTables& o = *MorphTables;
    for (int j = 1; j <= 30; ++j) {
        for (int i = 1; i <= 24; ++i) {
            o.TX[j][i] = std::int16_t(10 * j);
            o.TY[j][i] = std::int16_t(5 * i + 40);
        }
    }
    ScreenTarget = WorkPage;
    drawTrail();

    auto colour = [](int j) { return 63 - 2 * j; };
    EXPECT_EQ(WorkPage.pixel(10, 47), colour(1)) << "level 1 unmixed: a column of its own";
    EXPECT_EQ(WorkPage.pixel(10, 47 + 60), colour(1));
    for (int j = 2; j <= 30; ++j) {
        SCOPED_TRACE(j);
        // Level 1's own column covers level 2's closing line.
        if (j > 2) {
            EXPECT_EQ(WorkPage.pixel(10 * (j - 1), 47), colour(j)) << "closing line";
        }
        EXPECT_EQ(WorkPage.pixel(10 * j - 5, 88), colour(j)) << "segment 10 between the columns";
        EXPECT_EQ(WorkPage.pixel(10 * (j - 1), 50), colour(j - 1)) << "the newer level on top";
        EXPECT_EQ(WorkPage.pixel(10 * j, 47), j == 30 ? 0 : colour(j + 1))
            << "nothing of level j stays in its own column";
        EXPECT_EQ(o.TX[j][7], 10 * (j - 1)) << "moved up one level";
    }
    EXPECT_EQ(o.TX[1][7], 10);
}

// In a frame nobody sees the trail is charged, not drawn: the same sync
// points and the same moves of the tables as drawing it, wherever the clock
// stands against its next sync point, lines that leave the screen included.
TEST_F(OutlineMorph, ChargingTheTrailChargesAndMovesItAsDrawingIt) {
    struct Run {
        std::vector<std::int64_t> syncs;
        OutlineTables tables;
    };
    auto run = [](bool drawn, std::int64_t offset) {
        testing_support::startMachine();
        createOutlineTables();
        OutlineTables& o = *MorphTables;
        std::uint32_t r = 12345;
        auto next = [&r](int range) { return int((r = r * 1103515245u + 12345u) >> 16) % range; };
        for (int j = 1; j <= 30; ++j) {
            for (int i = 1; i <= 24; ++i) {
                // Level 5 lies left of the screen: its lines leave the screen.
                o.TX[j][i] = std::int16_t(next(320) - (j == 5 ? 400 : 0));
                o.TY[j][i] = std::int16_t(next(200));
            }
        }
        ScreenTarget = WorkPage;
        testing_support::QuietHook hook;
        machine().clock.setHook(&hook);
        machine().charge(offset);
        drawn ? drawTrail() : testing_support::drawUnseen(hook, drawTrail);
        hook.calls.push_back(machine().clock.nowPs());
        machine().clock.setHook(nullptr);
        return Run{hook.calls, o};
    };
    constexpr std::int64_t kMs = platform::MachineClock::kPsPerMs;
    for (std::int64_t offset : {std::int64_t(0), 300 * kMs / 1000, kMs - 1}) {
        SCOPED_TRACE(offset);
        const Run drawn = run(true, offset), charged = run(false, offset);
        EXPECT_EQ(charged.syncs, drawn.syncs);
        EXPECT_EQ(std::memcmp(&charged.tables, &drawn.tables, sizeof(OutlineTables)), 0) << "the tables differ";
    }
}

TEST_F(OutlineMorph, RunsTwentyThreeMorphsIntoTheCentrePoint) {
    outlineMorphPart();

    EXPECT_NEAR(machine().clock.nowMs(), 23000, 300);
    for (int k = 0; k <= 63; k += 21) {
        const auto e = machine().vga.dacEntry(k);
        EXPECT_EQ(e[0], k);
        EXPECT_EQ(e[2], k);
    }
    // A dot in the middle and the grey trail of the collapsing line, nothing else.
    EXPECT_EQ(screenPixel(160, 100), 61);
    int trail = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (y != 100) {
                ASSERT_EQ(screenPixel(x, y), 0) << "(" << x << ", " << y << ")";
            } else {
                trail += screenPixel(x, y) != 0;
            }
        }
    }
    EXPECT_GT(trail, 1);
    EXPECT_NE(MorphTables, nullptr) << "the tables stay for the fade-out";
}

TEST_F(OutlineMorph, AKeyEndsThePartAfterTheFrameAndClearsLowColoursFromTheBackdrop) {
    for (std::size_t i = 0; i < 64000; ++i) BackPage.memory[i] = std::uint8_t(i % 2 ? 63 : 64);
    machine().keyboard.push({' ', 0x39});
    outlineMorphPart();

    EXPECT_LT(machine().clock.nowMs(), 40) << "one frame";
    EXPECT_FALSE(machine().keyboard.pop().has_value()) << "the key was taken";
    EXPECT_EQ(BackPage.pixel(0, 0), 64);
    EXPECT_EQ(BackPage.pixel(1, 0), 0);
    EXPECT_EQ(screenPixel(1, 0), 0);
    EXPECT_EQ(screenPixel(160, 100), 61) << "the first frame grows out of the centre";
    EXPECT_NE(MorphTables, nullptr);
}

TEST(ShapeTable, DesignedShapesStayInTheirBoxAndClose) {
    for (std::size_t n = 0; n < 19; ++n) {
        SCOPED_TRACE(n + 1);
        const OutlineShape& s = ShapeTable[n];
        for (std::size_t i = 0; i < 24; ++i) {
            EXPECT_TRUE(s.x[i] >= 80 && s.x[i] <= 240 && s.y[i] >= 20 && s.y[i] <= 180) << i;
        }
        EXPECT_EQ(s.x[23], s.x[0]);
        EXPECT_EQ(s.y[23], s.y[0]);
    }
    const std::pair<std::size_t, std::size_t> repeats[] = {{16, 8}, {17, 5}, {18, 3}, {19, 6}};
    for (auto [shape, of] : repeats) {
        EXPECT_EQ(ShapeTable[shape - 1].x, ShapeTable[of - 1].x) << shape;
        EXPECT_EQ(ShapeTable[shape - 1].y, ShapeTable[of - 1].y) << shape;
    }
}

}  // namespace

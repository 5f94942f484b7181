// The starfield: its 150 ms phases, its end, and what it leaves behind.
#include <gtest/gtest.h>

#include "parts/opening/opening_fixture.h"
#include "parts/opening/opening_scenes.h"
#include "stage/countdown_timer.h"

namespace {

TEST(FlightPhase, CountsRoundedStepsOf150MsHalvesToEven) {
    struct Case {
        std::uint16_t left;
        int phase;
    };
    const Case cases[] = {
        {5000, 0},  {4925, 0},  {4924, 1}, {4850, 1}, {4775, 2}, {4776, 1},
        {3125, 12}, {2075, 20}, {425, 30}, {424, 31}, {0, 33},
    };
    for (const Case& c : cases) EXPECT_EQ(flightPhase(c.left), c.phase) << c.left << " ms left";
}

class Starfield : public opening_test::HiresTest {
  protected:
    void SetUp() override {
        opening_test::HiresTest::SetUp();
        starfieldScene();
        left_at_end_ = CountdownTimer::read(1);
    }
    std::uint16_t left_at_end_ = 0;
};

TEST_F(Starfield, EndsAsSoonAsPhase31Begins) {
    // Phase 31 begins when more than 4575 ms of the 5000 have run down.
    EXPECT_LE(left_at_end_, 424);
    EXPECT_GE(left_at_end_, 414);
}

TEST_F(Starfield, BlacksOutEveryStarInPhase30) {
    ASSERT_EQ(StarTable.size(), 600u);
    for (const Star& star : StarTable) EXPECT_EQ(star.colour, 0);
}

TEST_F(Starfield, LeavesEightWhiteRosettesAndTheRemarkHidden) {
    for (int ball = 0; ball < 8; ++ball) {
        const int x = 130 + 50 * ball;
        EXPECT_GT(opening_test::pixelsOf(15, x - 15, 348, x + 28, 391), 300) << "ball " << ball + 1;
    }
    // Text row 28 and the arrow, drawn black on black the last time.
    EXPECT_EQ(opening_test::pixelsOf(12, 0, 360, 639, 479), 0);
}

}  // namespace

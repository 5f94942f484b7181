// The finale's sphere: its points, which of them the near cap shows, and the wire.
#include "parts/late/sphere_finale/sphere_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "display/page.h"
#include "parts/late/sphere_finale/sphere_wire.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"

namespace {

TEST(SpherePoints, FifteenRingsOf29PointsFromThePoleDown) {
    SphereTables t;
    EXPECT_EQ(buildSphere(t), kSpherePoints);
    for (int i = 0; i < kSphereRingSize; ++i) {
        EXPECT_FLOAT_EQ(t.PZ[i], 200);
        EXPECT_NEAR(t.PX[i], 0, 1e-4);
    }
    // The last ring is just short of the other pole; each ring's last longitude
    // (b = 28 steps, about 6.28273) nearly repeats its first.
    EXPECT_NEAR(t.PZ[434], -200, 0.01);
    EXPECT_NEAR(t.PX[29 + 28], t.PX[29], 0.01);
    EXPECT_LT(t.PY[29 + 28], 0);
    EXPECT_EQ(t.PX[435], 0);
}

TEST(SpherePoints, UnturnedTheNearCapIsTheLastSixRings) {
    SphereTables t;
    buildSphere(t);
    projectSphere(t, 0);
    // Ring 9 lies at a = 2.019, PZ = -86.7; ring 8 at a = 1.795, PZ = -44.5.
    for (int i = 1; i < kSpherePoints; ++i) {
        if (i < 9 * kSphereRingSize) {
            ASSERT_EQ(t.SX[i], -1) << i;
            ASSERT_EQ(t.SY[i], -1) << i;
        } else {
            ASSERT_GT(t.SX[i], 0) << i;
        }
    }
    EXPECT_EQ(t.SX[0], 0);  // the pole is never projected
}

struct CapCase {
    float pz;
    bool visible;
};
class SphereNearCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(SphereNearCap, APointIsShownOnlyWhenItsRoundedDepthIsBelowMinus78) {
    SphereTables t;
    t.PX[1] = 10;
    t.PY[1] = 20;
    t.PZ[1] = GetParam().pz;
    projectSphere(t, 0);
    if (GetParam().visible) {
        // zr = -79: -1500 / 271 + 160 and -2500 / 271 + 100.
        EXPECT_FLOAT_EQ(t.SX[1], float(-1500.0 / 271 + 160));
        EXPECT_FLOAT_EQ(t.SY[1], float(-2500.0 / 271 + 100));
    } else {
        EXPECT_EQ(t.SX[1], -1);
        EXPECT_EQ(t.SY[1], -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SphereNearCap,
                         ::testing::Values(CapCase{-78, false}, CapCase{-78.4f, false},
                                           CapCase{-78.6f, true}, CapCase{-79, true}));

TEST(SpherePoints, AQuarterTurnAboutAllThreeAxesBringsThePoleToTheFront) {
    SphereTables t;
    buildSphere(t);
    projectSphere(t, 1.57f);
    // About y the pole (0, 0, 200) goes to x = -200; about z to y = -200; about
    // x to z = -200, the nearest point, seen at the screen centre.
    for (int i = 1; i < kSphereRingSize; ++i) {
        EXPECT_NEAR(t.SX[i], 160, 1) << i;
        EXPECT_NEAR(t.SY[i], 100, 1) << i;
    }
    EXPECT_EQ(t.SX[434], -1);  // the other pole is at the back
}

class SphereWire : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        ScreenTarget = WorkPage;
        std::fill(t.SX.begin() + 1, t.SX.end(), -1.0f);
        std::fill(t.SY.begin() + 1, t.SY.end(), -1.0f);
    }
    void show(int i, float x, float y) {
        t.SX[i] = x;
        t.SY[i] = y;
    }
    SphereTables t;
};

TEST_F(SphereWire, JoinsTheIndexNeighbourAndThePreviousRingButNeverThePole) {
    show(1, 60, 100);
    show(30, 60, 150);   // joins point 1 above it; point 29 is hidden
    show(31, 160, 100);  // the screen centre: joins point 30; point 2 is hidden
    drawSphere(t);
    // Both lines take the colour of the later point: d = 111.8 gives 21, d = 0 gives 31.
    EXPECT_EQ(WorkPage.pixel(60, 125), 21);
    EXPECT_EQ(WorkPage.pixel(110, 125), 31);
    EXPECT_EQ(WorkPage.pixel(160, 100), 31);
    // SX(0) is 0, so point 1 has no line to the pole at (0, 0).
    EXPECT_EQ(WorkPage.pixel(30, 50), 0);
    EXPECT_EQ(WorkPage.pixel(0, 0), 0);
    EXPECT_EQ(WorkPage.pixel(59, 100), 0);
}

}  // namespace

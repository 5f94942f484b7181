// The finale over time: when its frames stop, the collapse, and the end of the show.
#include <gtest/gtest.h>

#include <cstring>

#include "display/display.h"
#include "display/page.h"
#include "parts/late/sphere_finale/sphere_collapse.h"
#include "parts/late/sphere_finale/sphere_finale_part.h"
#include "parts/late/sphere_finale/sphere_frames.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"

namespace {

using platform::machine;

std::uint8_t screenPixel(int x, int y) {
    return machine().vga.video()[std::size_t(y * 320 + x)];
}
bool screenRowIs(int row, std::uint8_t value) {
    for (int x = 0; x < 320; ++x)
        if (screenPixel(x, row) != value) return false;
    return true;
}

TEST(SphereFrames, ASecondReadOfExactly20000IsFollowedByAnotherFrame) {
    // Only the timer reads cost time here, a microsecond each, so the first
    // frame's second read finds the 20000 just set; the frames go on until the
    // channel drops below.
    platform::CostProfile reads_only = platform::findCostProfile("unpaced").value();
    reads_only.timer_read = 1'000'000;
    testing_support::startMachine(reads_only);
    ScreenTarget = WorkPage;
    SphereTables tables;
    buildSphere(tables);
    CountdownTimer::set(1, 20000);
    sphereFrames(tables);
    EXPECT_GT(CountdownTimer::readCount(1), 2u);  // more than the first frame's two reads
    EXPECT_LT(CountdownTimer::read(1), 20000);
}

class SphereCollapse : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        for (int y = 0; y < 200; ++y) std::memset(WorkPage.memory.data() + y * 320, y, 320);
        machine().vga.video().fill(255);
    }
};

struct PassCase {
    float q;
    std::vector<std::pair<int, int>> rows;  // screen row, WorkPage row (-1: untouched)
};
class SphereCollapsePass : public SphereCollapse, public ::testing::WithParamInterface<PassCase> {};

TEST_P(SphereCollapsePass, SendsEachRowToItsSqueezedPlaceTheLaterOneWinning) {
    collapsePass(GetParam().q);
    for (auto [row, source] : GetParam().rows) {
        EXPECT_TRUE(screenRowIs(row, source < 0 ? 255 : std::uint8_t(source))) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereCollapsePass,
    ::testing::Values(PassCase{1, {{0, 0}, {57, 57}, {199, 199}}},
                      // y = 0 and 1 both land on row 50, y = 198 and 199 on 149.
                      PassCase{0.5f, {{49, -1}, {50, 1}, {51, 3}, {149, 199}, {150, -1}}},
                      PassCase{0, {{99, -1}, {100, 199}, {101, -1}}}));

TEST_F(SphereCollapse, RunsFromTheWholeFrameToTheMiddleRowIn2Seconds) {
    CountdownTimer::set(1, 20300);  // the first passes find q above 1
    collapseScreen();
    EXPECT_NEAR(machine().clock.nowMs(), 2300, 20);
    EXPECT_LE(CountdownTimer::read(1), 18000);
    // Rows outside the shrinking band keep the last rows written there: the
    // edges still show the frame's edges, the middle row its last row.
    EXPECT_TRUE(screenRowIs(0, 0));
    EXPECT_TRUE(screenRowIs(199, 199));
    EXPECT_TRUE(screenRowIs(100, 199));
}

TEST(SphereFinale, EndsTheShowThroughQuitWhenChannelOneReaches18000) {
    testing_support::startMachine();
    WorkPage.memory.fill(7);
    EXPECT_EQ(testing_support::runUntilEnd([] { sphereFinalePart(); }),
              testing_support::Ending::Quit);
    // Channel 1 runs from 32767 to 18000 at 0.999 ms a step, then one last pass.
    const double ms = machine().clock.nowMs();
    EXPECT_GE(ms, (32767 - 18000) * 0.999);
    EXPECT_LE(ms, (32767 - 18000) * 0.999 + 40);
    EXPECT_FALSE(CountdownTimer::installed());
    // The default palette with its grey ramp, in which the sphere is drawn.
    EXPECT_EQ(machine().vga.dacEntry(21)[0], 17);
    EXPECT_EQ(machine().vga.dacEntry(31)[0], 63);
    // The last pass put WorkPage's last row, black below the monitor, on row 100.
    EXPECT_TRUE(screenRowIs(100, 0));
}

}  // namespace

// The tipping panel: its frames from the time left, and the whole part.
#include "parts/opening/tipping_panel/tipping_panel.h"

#include <gtest/gtest.h>

#include <array>

#include "display/display.h"
#include "display/draw.h"
#include "parts/opening/opening_part.h"
#include "stage/countdown_timer.h"
#include "support/machine_fixture.h"

namespace {

std::uint8_t pixel(int x, int y) {
    return platform::machine().vga.video().data()[y * 320 + x];
}

// Row y should be colour `colour` from `first` to `last` and black elsewhere.
void expectRow(int y, int first, int last, int colour) {
    for (int x = 0; x < 320; ++x) {
        const int want = x >= first && x <= last ? colour : 0;
        ASSERT_EQ(pixel(x, y), want) << "x " << x << ", y " << y;
    }
}

using TippingFrame = testing_support::MachineTest;

TEST_F(TippingFrame, FirstFrameIsGrey63ExceptTheLastColumn) {
    drawTippingFrame(1570);
    for (int y = 0; y < 200; ++y) expectRow(y, 0, 318, 63);
}

TEST_F(TippingFrame, LastFrameLeavesOnlyAShortDarkLineOnTheBottomRow) {
    fillBox(0, 0, 319, 199, 63);  // nothing of an earlier frame survives
    drawTippingFrame(0);
    for (int y = 0; y < 199; ++y) expectRow(y, 0, -1, 0);
    expectRow(199, 50, 269, 13);
}

TEST_F(TippingFrame, HalfwayTheTopRowIsNearRow58WithInset35) {
    drawTippingFrame(785);
    expectRow(57, 0, -1, 0);
    expectRow(58, 35, 284, 28);
    // The inset falls towards the bottom, where the rows are lighter.
    expectRow(199, 0, 318, 63);
}

TEST(TippingPart, Runs1570MsAndEndsWithTheLastFrameAndTheGreyRamp) {
    testing_support::startMachine();
    const double start = platform::machine().clock.nowMs();
    tippingPart();
    const double took = platform::machine().clock.nowMs() - start;
    EXPECT_GE(took, 1570 * 0.999);
    EXPECT_LT(took, 1570 + 40);  // plus the frame drawn at t = 0
    EXPECT_EQ(CountdownTimer::read(1), 0);
    EXPECT_EQ(currentDisplayMode(), DisplayMode::Graphics320x200);
    EXPECT_EQ(platform::machine().vga.dacEntry(0), (std::array<std::uint8_t, 3>{0, 0, 0}));
    for (int i = 1; i <= 63; ++i) {
        const auto g = std::uint8_t(i);
        EXPECT_EQ(platform::machine().vga.dacEntry(i), (std::array<std::uint8_t, 3>{g, g, g})) << i;
    }
    for (int y = 0; y < 199; ++y) expectRow(y, 0, -1, 0);
    expectRow(199, 50, 269, 13);
}

}  // namespace

// The line fan: its backdrop, its three phases and where they change.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "display/page.h"
#include "parts/late/line_fan/line_fan.h"
#include "parts/late/line_fan/line_fan_part.h"
#include "parts/late/mosaic_pictures.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

using late_effects::PictureTest;
using platform::machine;

// An 80 x 44 strip picture: columns 15..65 and rows 5..39 reach the screen.
std::uint8_t stripPixel(int x, int y) { return std::uint8_t(100 + (x + 2 * y) % 100); }

void writeStripPicture(const std::filesystem::path& dir) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 80; ++x) pixels.push_back(stripPixel(x, y));
    testing_support::writeFile(dir / "ZB3SM.PCX",
                               testing_support::pcx256(80, 44, pixels, std::vector<std::uint8_t>(768, 8)));
}

std::array<int, 3> dac(int i) {
    const auto e = machine().vga.dacEntry(i);
    return {e[0], e[1], e[2]};
}

using LineFan = PictureTest;

TEST_F(LineFan, RunsItsThreePhasesOverTheTornEdgeBackdrop) {
    writeStripPicture(dir.path());
    lineFanPart();

    // The backdrop, then 32767 ms counted down to the first frame that
    // started below 17000.
    EXPECT_GT(machine().clock.nowMs(), 32767 - 17000);
    EXPECT_LT(machine().clock.nowMs(), 32767 - 17000 + 150);
    EXPECT_LT(CountdownTimer::read(1), 17000);
    EXPECT_EQ(dac(1), (std::array<int, 3>{30, 30, 50}));
    EXPECT_EQ(dac(32), (std::array<int, 3>{0, 32, 63}));
    EXPECT_EQ(dac(63), (std::array<int, 3>{0, 63, 32}));
    EXPECT_EQ(PictureA.width, 1) << "the strip picture is released";

    struct Spot {
        int x, y, colour;
        const char* what;
    };
    const Spot spots[] = {
        {40, 70, 0, "left of the torn edge"},
        {45, 70, 1, "between the torn edge and x = 50"},
        {200, 20, 1, "the field"},
        {318, 60, 0, "inside the notch"},
        {314, 60, 1, "left of the notch"},
        {319, 100, 0, "the notch's deepest row"},
        {0, 165, stripPixel(15, 5), "the strip's first pixel"},
        {40, 199, stripPixel(55, 39), "the strip's last row"},
        {48, 165, 1, "a strip pixel right of the torn edge"},
        {0, 164, 0, "above the strip"},
    };
    for (const Spot& s : spots) EXPECT_EQ(BackPage.pixel(s.x, s.y), s.colour) << s.what;
}

// A phase entered with exactly its threshold left draws that frame and one
// more; entered with a millisecond less, it draws just the one.
TEST_F(LineFan, APhaseGoesOnAfterAFrameThatStartsExactlyAtItsThreshold) {
    ScreenTarget = WorkPage;
    for (const FanPhase& phase : FanPhases) {
        SCOPED_TRACE(phase.until);
        auto framesTime = [&](std::uint16_t start) {
            const double before = machine().clock.nowMs();
            CountdownTimer::set(1, start);
            runFanPhase(phase);
            return machine().clock.nowMs() - before;
        };
        const double below = framesTime(std::uint16_t(phase.until - 1));
        const double at = framesTime(std::uint16_t(phase.until));
        EXPECT_NEAR(at / below, 2.0, 0.15);
    }
}

}  // namespace

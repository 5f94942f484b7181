// DAC operations on the working palette, and the host's 6-to-8-bit conversion.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "display/display.h"
#include "session/frame_renderer.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

using platform::machine;

class Palette : public testing_support::MachineTest {};

struct ScaledCase {
    int component, level, written;
};

TEST_F(Palette, WriteDacScaledRoundsToNearest) {
    for (const ScaledCase c : {ScaledCase{63, 32, 32}, {1, 31, 0}, {1, 32, 1}, {63, 63, 63},
                               {40, 0, 0}, {17, 63, 17}, {50, 21, 17}}) {
        DacPalette(7, 1) = std::int16_t(c.component);
        writeDacScaled(7, 7, c.level);
        EXPECT_EQ(machine().vga.dacEntry(7)[0], c.written)
            << c.component << " at level " << c.level;
    }
}

TEST_F(Palette, WriteDacRangeTouchesOnlyItsRange) {
    for (int c = 0; c < 256; ++c) DacPalette(c, 2) = 33;
    writeDacRange(16, 255);
    EXPECT_EQ(machine().vga.dacEntry(15)[1], 63);  // still the default white
    EXPECT_EQ(machine().vga.dacEntry(16)[1], 33);
    EXPECT_EQ(machine().vga.dacEntry(255)[1], 33);
}

// Notes when each sync point comes and the red of every DAC entry then.
struct DacWatch : platform::SyncHook {
    std::vector<std::pair<std::int64_t, std::array<std::uint8_t, 256>>> seen;
    void onSync() override {
        std::array<std::uint8_t, 256> reds{};
        for (int c = 0; c < 256; ++c) reds[std::size_t(c)] = machine().vga.dacEntry(c)[0];
        seen.emplace_back(machine().clock.nowPs(), reds);
    }
};

// A range is charged in batches; the host must meet it at the moments and
// with the entries it would meet it at if every entry were charged alone.
TEST_F(Palette, ARangeMeetsTheHostAfterTheSameEntriesAsOneByOne) {
    auto watch = [](bool range) {
        testing_support::startMachine();
        for (int c = 0; c < 256; ++c) DacPalette(c, 1) = std::int16_t(c % 64);
        machine().clock.charge(123'456'789);  // not on a quantum
        DacWatch dac;
        machine().clock.setHook(&dac);
        for (int level = 63; level >= 0; level -= 3) {
            if (range) {
                writeDacScaled(0, 255, level);
            } else {
                for (int c = 0; c < 256; ++c) {
                    writeDacEntry(c, (DacPalette(c, 1) * level + 31) / 63, (DacPalette(c, 2) * level + 31) / 63,
                                  (DacPalette(c, 3) * level + 31) / 63);
                }
            }
        }
        machine().clock.setHook(nullptr);
        return dac.seen;
    };
    const auto range = watch(true), one_by_one = watch(false);
    EXPECT_GE(range.size(), 5u);
    EXPECT_EQ(range, one_by_one);
}

TEST_F(Palette, ModeSwitchAfterAFadeToBlackShowsTheDefaultPalette) {
    blackDacRange(0, 255);
    setDisplayMode(DisplayMode::Graphics320x200);
    EXPECT_EQ(machine().vga.dacEntry(1), (std::array<std::uint8_t, 3>{0, 0, 42}));
}

TEST_F(Palette, AttributeColoursGoToTheirDacEntryInHires) {
    setDisplayMode(DisplayMode::Graphics640x480);
    setAttributeColour(3, 0);
    EXPECT_EQ(machine().vga.dacEntry(3), (std::array<std::uint8_t, 3>{0, 0, 0}));
    setAttributeColour(3, 63 + 256 * 63 + 65536 * 63);
    EXPECT_EQ(machine().vga.dacEntry(3), (std::array<std::uint8_t, 3>{63, 63, 63}));
    setAttributeColour(5, 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(machine().vga.dacEntry(5), (std::array<std::uint8_t, 3>{10, 20, 30}));
}

TEST(DacConversion, SixBitsToEightRound) {
    EXPECT_EQ(session::dacTo8(0), 0);
    EXPECT_EQ(session::dacTo8(63), 255);
    EXPECT_EQ(session::dacTo8(42), 170);
    EXPECT_EQ(session::dacTo8(21), 85);
    EXPECT_EQ(session::dacTo8(1), 4);  // 4.05
    EXPECT_EQ(session::dacTo8(32), 130);  // 129.52
}

TEST_F(Palette, HiresFramesShowAttributesThroughTheDac) {
    setDisplayMode(DisplayMode::Graphics640x480);
    setAttributeColour(4, 63);
    machine().vga.setHiresPixel(10, 20, 4);
    session::RgbaFrame frame;
    session::renderScreen(machine().vga, 0, frame);
    ASSERT_EQ(frame.width, 640);
    EXPECT_EQ(frame.pixels[20 * 640 + 10], 0xFF0000FFu);
}

}  // namespace

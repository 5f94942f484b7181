#pragma once
// A started machine switched to 640 x 480 with the opening's tables created,
// and helpers to read the hi-res screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "display/display.h"
#include "parts/opening/opening_tables.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace opening_test {

class HiresTest : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        testing_support::MachineTest::SetUp();
        setDisplayMode(DisplayMode::Graphics640x480);
        createOpeningTables();
    }
    void TearDown() override { releaseOpeningTables(); }
};

using Screen = std::vector<std::uint8_t>;

inline Screen hiresScreen() {
    const std::uint8_t* p = platform::machine().vga.hiresData();
    return Screen(p, p + 640 * 480);
}

inline int pixelsOf(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += platform::machine().vga.hiresPixel(x, y) == colour;
    return n;
}

inline std::array<std::uint8_t, 3> dac(int entry) {
    return platform::machine().vga.dacEntry(entry);
}
using Rgb = std::array<std::uint8_t, 3>;

}  // namespace opening_test

// Show part 4 on the simulated clock with small pictures of its own.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "display/page.h"
#include "parts/middle/checkerboards/checker_part.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/pcx_fixture.h"

namespace {

using platform::machine;
using testing_support::TempDir;
using Rgb = std::array<std::uint8_t, 3>;

// File palettes in 8-bit components, which the loader divides by 4: the
// overlay's entry c is grey 4c (mod 256), the strip's (255 - c, c, 2c mod 256).
std::vector<std::uint8_t> overlayPalette() {
    std::vector<std::uint8_t> p(768);
    // The byte wraps, so after the loader's division by 4 entry c is the grey c % 64. Entry 90
    // becomes 360 % 256 / 4 = 26.
    for (int c = 0; c < 256; ++c) p[3 * c] = p[3 * c + 1] = p[3 * c + 2] = std::uint8_t(4 * c);
    return p;
}
std::vector<std::uint8_t> stripPalette() {
    std::vector<std::uint8_t> p(768);
    for (int c = 0; c < 256; ++c) {
        p[3 * c] = std::uint8_t(255 - c);
        p[3 * c + 1] = std::uint8_t(c);
        p[3 * c + 2] = std::uint8_t(2 * c);
    }
    return p;
}
// The colour expected in the DAC, after the division by 4. For c = 199 it is (56 / 4, 199 / 4, 142
// / 4) = (14, 49, 35), which cannot be mistaken for one of the overlay's greys.
Rgb stripColour(int c) { return {std::uint8_t((255 - c) / 4), std::uint8_t(c / 4), std::uint8_t((2 * c) % 256 / 4)}; }
// Stays within 192 to 223, the range of DAC entries that the strip has to bring along.
std::uint8_t stripPixel(int x, int y) { return std::uint8_t(192 + (x + y) % 32); }

// Only the widths vary, so a test can make one picture unfit while the other stays valid. Calling
// it again replaces both files.
void writePictures(const std::filesystem::path& dir, int overlay_width, int strip_width) {
    std::vector<std::uint8_t> overlay(std::size_t(overlay_width * 60), 33);
    testing_support::writeFile(dir / "OLDSKOOL.PCX",
                               testing_support::pcx256(overlay_width, 60, overlay, overlayPalette()));
    std::vector<std::uint8_t> strip(std::size_t(strip_width * 200));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < strip_width; ++x) strip[std::size_t(y * strip_width + x)] = stripPixel(x, y);
    }
    testing_support::writeFile(dir / "ZB3THING.PCX",
                               testing_support::pcx256(strip_width, 200, strip, stripPalette()));
}

class CheckerPart : public ::testing::Test {
protected:
    // The machine works in the temporary directory, where the part looks for its pictures; a test
    // has to write them before it calls checkerPart.
    void SetUp() override { testing_support::startMachine(platform::defaultCostProfile(), dir_.path()); }
    TempDir dir_;
};

TEST_F(CheckerPart, RunsAbout31SecondsAndLeavesTheStripItsColourAndEmptySlots) {
    writePictures(dir_.path(), 110, 60);
    BackPage.memory.fill(5);  // what the credits leave; the part clears it
    // Saved before the run, to show that loading the strip's colours stops at entry 223.
    const Rgb beyond = machine().vga.dacEntry(224);
    const double start = machine().clock.nowMs();
    checkerPart();
    const double took = machine().clock.nowMs() - start;

    // The transition takes about 3970 ms and the countdown from 30000 to 3000 about 27000 more,
    // which is close to 31000.
    EXPECT_GT(took, 31000.0 * 0.98);
    EXPECT_LT(took, 31000.0 * 1.02);
    // The last frame is the first that read 3000 or less.
    EXPECT_LE(CountdownTimer::read(1), 3000);
    EXPECT_GT(CountdownTimer::read(1), 2950);

    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The strip file is 60 columns wide here, but only its first 52 may appear; the rest
            // of the page must be cleared of the 5s.
            ASSERT_EQ(BackPage.pixel(x, y), x < 52 ? stripPixel(x, y) : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(std::memcmp(screenMemory().data(), WorkPage.memory.data(), 64000), 0);
    EXPECT_EQ(&ScreenTarget.block(), &WorkPage.memory);

    // Entry 91 holds the strip's colour 199, not its own 91. Its neighbour 90 still has the
    // overlay's grey, so this is a single exception and not a shifted range.
    EXPECT_EQ(machine().vga.dacEntry(91), stripColour(199));
    EXPECT_EQ(machine().vga.dacEntry(90), (Rgb{360 % 256 / 4, 360 % 256 / 4, 360 % 256 / 4}));
    EXPECT_EQ(machine().vga.dacEntry(192), stripColour(192));
    EXPECT_EQ(machine().vga.dacEntry(223), stripColour(223));
    EXPECT_EQ(machine().vga.dacEntry(224), beyond);
    // The part gives its large pictures back by leaving 1 x 1 ones in both slots.
    for (const PcxPicture* p : {&PictureA, &PictureB}) {
        EXPECT_EQ(p->width, 1);
        EXPECT_EQ(p->height, 1);
    }
}

TEST_F(CheckerPart, EscEndsTheMainLoopAfterTheFrameThatReadsItButNeverTheTransition) {
    writePictures(dir_.path(), 110, 60);
    // Both keys wait from the start, so the transition runs with Esc pending and must still
    // finish. Each frame reads one key: the first takes the 'a', the second Esc.
    machine().keyboard.push({'a', 0x1E});  // read and ignored
    machine().keyboard.push({27, 0x01});
    const double start = machine().clock.nowMs();
    checkerPart();
    const double took = machine().clock.nowMs() - start;
    // The four transition steps take about 3970 ms; two frames follow.
    EXPECT_GT(took, 3950.0);
    EXPECT_LT(took, 4020.0);
    EXPECT_EQ(machine().keyboard.size(), 0);
    EXPECT_GT(CountdownTimer::read(1), 29900);
    EXPECT_EQ(PictureB.width, 1);
}

TEST_F(CheckerPart, PicturesThatDoNotFitAreRunTimeErrors) {
    // The overlay is drawn from column 210, so 110 columns just reach the edge at 320, and the
    // strip must fill 52. Each case misses one limit by a single column and keeps the other.
    const struct {
        const char* why;
        int overlay_width, strip_width;
    } cases[] = {{"overlay 111 wide", 111, 52}, {"strip 51 wide", 110, 51}};
    // Runs before any picture is written, so this covers the missing file.
    EXPECT_THROW(checkerPart(), platform::RuntimeError) << "no pictures";
    for (const auto& c : cases) {
        writePictures(dir_.path(), c.overlay_width, c.strip_width);
        EXPECT_THROW(checkerPart(), platform::RuntimeError) << c.why;
    }
}

}  // namespace

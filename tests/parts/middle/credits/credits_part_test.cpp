// Show part 3 on the simulated clock with a small panel and glyph sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "display/display.h"
#include "display/draw.h"
#include "display/page.h"
#include "parts/middle/credits/credits_part.h"
#include "parts/middle/sync_watch.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"
#include "support/glyph_sheet_fixture.h"
#include "support/machine_fixture.h"

namespace {

using platform::machine;
using testing_support::glyphPixel;
using testing_support::TempDir;

constexpr int kPanelWidth = 100;
using Rgb = std::array<std::uint8_t, 3>;

// Panel colours 100..199: never the wipe's 91, never a glyph colour.
std::uint8_t panelPixel(int x, int y) { return std::uint8_t(100 + (3 * x + y) % 100); }

void writePanel(const std::filesystem::path& dir, int height) {
    std::vector<std::uint8_t> pixels(std::size_t(kPanelWidth * height)), palette(768);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kPanelWidth; ++x) pixels[std::size_t(y * kPanelWidth + x)] = panelPixel(x, y);
    }
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = std::uint8_t(i * 7);
    testing_support::writeFile(dir / "CREDITS.PCX", testing_support::pcx256(kPanelWidth, height, pixels, palette));
}

class CreditsPart : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::startMachine(platform::defaultCostProfile(), dir_.path());
        testing_support::writeGlyphSheet(dir_.path());
    }
    TempDir dir_;
};

TEST_F(CreditsPart, LeavesThePanelAndTheGraphicsGroupAfterAWipeThatEndsAt319MinusW) {
    writePanel(dir_.path(), 200);
    writeDacEntry(0, 1, 2, 3);
    // The leftmost column of the wipe colour the screen ever shows.
    int wipe_left = 320;
    testing_support::SyncWatch watch([&] {
        for (int x = 0; x < wipe_left; ++x) {
            if (screenMemory()[std::size_t(199 * 320 + x)] == 91) wipe_left = x;
        }
    });
    const double start = machine().clock.nowMs();
    creditsPart();
    const double took = machine().clock.nowMs() - start;

    EXPECT_EQ(wipe_left, 319 - kPanelWidth);
    EXPECT_GE(took, 26600.0);
    EXPECT_LT(took, 26600.0 * 1.02);
    EXPECT_EQ(CountdownTimer::read(1), 0);

    // The screen: black up to 319 - w, the panel but its last column, then column 319 at 0.
    for (int y : {0, 57, 199}) {
        for (int x = 0; x <= 319 - kPanelWidth; ++x) ASSERT_EQ(screenPixel(x, y), 0) << x << "," << y;
        for (int x = 0; x < kPanelWidth - 1; ++x) {
            ASSERT_EQ(screenPixel(320 - kPanelWidth + x, y), panelPixel(x, y)) << x << "," << y;
        }
        EXPECT_EQ(screenPixel(319, y), 0);
        EXPECT_EQ(BackPage.pixel(319, y), 0);
    }
    // BackPage keeps the last group: the heading at rest and names at their columns.
    const std::string_view heading = "    graphics";
    for (int i = 0; i < 12; ++i) {
        for (int r = 0; r < 11; ++r) {
            for (int c = 0; c < 11; ++c) {
                ASSERT_EQ(BackPage.pixel(80 + 11 * i + c, 10 + r), glyphPixel(heading[std::size_t(i)], c, r));
            }
        }
    }
    EXPECT_EQ(BackPage.pixel(320 - kPanelWidth, 0), panelPixel(0, 0));

    // DAC: 1..15 the sheet's colours, 16..255 the panel's, 0 untouched.
    EXPECT_EQ(machine().vga.dacEntry(0), (Rgb{1, 2, 3}));
    EXPECT_EQ(machine().vga.dacEntry(9), (Rgb{9, 9, 9}));
    for (int c : {16, 91, 255}) {
        const auto expected = [&](int i) { return std::uint8_t((3 * c + i) * 7 % 256 / 4); };
        EXPECT_EQ(machine().vga.dacEntry(c), (Rgb{expected(0), expected(1), expected(2)})) << c;
        EXPECT_EQ(DacPalette(c, 1), expected(0));
    }
    EXPECT_EQ(DacPalette(9, 1), (3 * 9) * 7 % 256 / 4);  // the panel's palette, not the sheet's
    for (const PcxPicture* p : {&FontPicture, &PictureA}) {
        EXPECT_EQ(p->width, 1);
        EXPECT_EQ(p->height, 1);
    }
}

TEST_F(CreditsPart, AMissingOrTooShortPanelIsARunTimeError) {
    EXPECT_THROW(creditsPart(), platform::RuntimeError);
    writePanel(dir_.path(), 199);
    EXPECT_THROW(creditsPart(), platform::RuntimeError);
}

}  // namespace

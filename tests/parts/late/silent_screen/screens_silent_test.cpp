// The silent screen: marker file, mosaic, the message band and the way out.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>

#include "display/display.h"
#include "parts/late/font_sheet.h"
#include "parts/late/late_fixture.h"
#include "parts/late/silent_screen/silent_message.h"
#include "parts/late/silent_screen/silent_screen.h"
#include "platform/errors.h"
#include "stage/show_state.h"
#include "support/picture_slot.h"

namespace {

using late_testing::pressEsc;
using testing_support::Ending;
using testing_support::runUntilEnd;

// The offsets add up: 58 + 66 + 63 + 70 characters of text end at 257, and 40 blanks bring the
// length to 297. The test of the message's restart counts on that length, since one character goes
// with each key poll.
TEST(SilentMessageText, IsTheFourPiecesAndFortyBlanks) {
    ASSERT_EQ(SilentMessage.size(), 297u);
    EXPECT_EQ(SilentMessage.substr(0, 58),
              "Welcome to the NOSOUND part of Vusk 2!  This part is here ");
    const std::string_view second = SilentMessage.substr(58, 66);
    EXPECT_TRUE(second.ends_with("Enjoy the silence! "));
    EXPECT_NE(second.find("rules"), std::string_view::npos);
    EXPECT_EQ(SilentMessage.substr(124, 63),
              "Actually, I could've easily implemented no sound with the last-");
    EXPECT_EQ(SilentMessage.substr(187, 70),
              "minute player change, but this is so much more arrogant, ain't it? :) ");
    EXPECT_EQ(SilentMessage.substr(257), std::string(40, ' '));
}

// Colours run from 16 to 255, so no picture pixel uses 0 to 15, which hold the text's colours.
// Neighbours in a row differ by 3 and in a column by 5 (mod 240), so a shift by one pixel shows
// up. For example (10, 10) gives 16 + 80 = 96 and (20, 10) gives 16 + 110 = 126.
std::uint8_t patternColour(int x, int y) {
    return std::uint8_t(16 + (x * 3 + y * 5) % 240);
}

class Mosaic : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        testing_support::fillPicture(PictureA, 320, 200, patternColour);
    }
    // Reads the displayed memory row by row, 320 bytes to a row; x and y are not checked, so
    // callers stay within 320 x 200.
    static std::uint8_t screen(int x, int y) {
        return platform::machine().vga.video()[std::size_t(y * 320 + x)];
    }
};

// With a spacing of 319 the blocks start at columns 0 and 319 only, and one row of blocks covers
// all 200 lines. Each block takes the colour of its top left pixel: 16 for columns 0 to 318, and
// 16 + 957 % 240 = 253 for the last.
TEST_F(Mosaic, TheCoarsestPassIsTwoBlocksAndTheFinestThePicture) {
    mosaicPass(319);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 319; ++x) ASSERT_EQ(screen(x, y), patternColour(0, 0)) << x << "," << y;
        ASSERT_EQ(screen(319, y), patternColour(319, 0)) << y;
    }
    // At spacing 1 every pixel is its own block's corner, so the overlap of the blocks must leave
    // no trace.
    mosaicPass(1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(screen(x, y), patternColour(x, y)) << x << "," << y;
}

TEST_F(Mosaic, BlocksReachOnePixelPastTheirSpacing) {
    mosaicPass(10);
    // The block at (10, 10) covers 10..20; the next one, from 20, paints over its last column and
    // row.
    EXPECT_EQ(screen(19, 19), patternColour(10, 10));
    // Column 20 belongs to both blocks, and the later one has to win: 126 from (20, 10), not 96
    // from (10, 10). Painting in the opposite order would fail here and on the next line.
    EXPECT_EQ(screen(20, 19), patternColour(20, 10));
    EXPECT_EQ(screen(19, 20), patternColour(10, 20));
    EXPECT_EQ(screen(9, 9), patternColour(0, 0));
}

class SilentScreen : public late_testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        writePicture("NOSOUND.PCX", 320, 200, patternColour);
    }
};

TEST_F(SilentScreen, CreatesOrTruncatesTheMarkerFileAndEndsWithTheSignOffAfterEsc) {
    // The old text makes the file longer than zero, so the size check after the run proves
    // truncation and not mere existence. The temporary stream closes at the end of this statement,
    // before the screen runs.
    std::ofstream(marker()) << "left over from an earlier run";
    // The key has to be waiting beforehand, because runUntilEnd does not return until the screen
    // has ended.
    pressEsc();
    EXPECT_EQ(runUntilEnd(silentScreen), Ending::SignOff);
    ASSERT_TRUE(std::filesystem::exists(marker()));
    EXPECT_EQ(std::filesystem::file_size(marker()), 0u);
    EXPECT_EQ(platform::machine().vga.mode(), platform::VideoMode::Text);
    // The text mode leaves the graphics memory as the cover's last pass left it.
    const auto& video = platform::machine().vga.video();
    // These are the same two blocks as after mosaicPass(319), so the cover ends on the coarsest
    // pass and nothing of the message band is left.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 319; ++x)
            ASSERT_EQ(video[std::size_t(y * 320 + x)], patternColour(0, 0)) << x << "," << y;
        ASSERT_EQ(video[std::size_t(y * 320 + 319)], patternColour(319, 0)) << y;
    }

    // The second run starts with no marker at all, which tests creation where the first tested
    // truncation.
    std::filesystem::remove(marker());
    start(platform::defaultCostProfile());
    pressEsc();
    EXPECT_EQ(runUntilEnd(silentScreen), Ending::SignOff);
    EXPECT_TRUE(std::filesystem::exists(marker()));
}

// The marker is for whoever started the program; without it the screen still runs to its end.
TEST_F(SilentScreen, AMarkerFileThatCannotBeCreatedLeavesTheScreenToRun) {
    // The directory does not exist, so no file can be created in it. The last check makes sure
    // that the screen does not create the directory either.
    platform::machine().dos.setWorkingDirectory(dir.path() / "missing");
    start(platform::defaultCostProfile());
    pressEsc();
    EXPECT_EQ(runUntilEnd(silentScreen), Ending::SignOff);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

// At the first key poll: the picture revealed, the message's first glyph fed
// into the band, and the colours the text needs.
TEST_F(SilentScreen, FeedsAWholeGlyphIntoTheBandBeforeTheFirstKeyPoll) {
    start(late_testing::pollsOnlyProfile());
    std::vector<std::uint8_t> screen, glyph;
    std::vector<std::array<std::uint8_t, 3>> dac;
    // The copies are taken inside the hook because the cover and the return to text mode change
    // the screen before runUntilEnd returns. Only the first poll counts; later ones would
    // overwrite the state wanted here.
    late_testing::PollHook first([&](std::int64_t n) {
        if (n != 1) return;
        screen = late_testing::screenRows(0, 200);
        glyph = late_testing::pageRows(WorkPage, 0, 1);
        for (int i = 0; i < 256; ++i) dac.push_back(platform::machine().vga.dacEntry(i));
    });
    platform::machine().clock.setHook(&first);
    pressEsc();
    EXPECT_EQ(runUntilEnd(silentScreen), Ending::SignOff);
    EXPECT_EQ(late_testing::pollsSoFar(), 1);  // Esc is seen after the first character
    // Also shows that the hook did run; otherwise the vectors would be empty and the indexing
    // below would read out of bounds.
    ASSERT_EQ(screen.size(), 64000u);

    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            std::uint8_t expected = patternColour(x, y);
            // The band is 11 rows high, 170 to 180, the height of a glyph. Column 0 now shows the
            // picture's column 11 and column 308 its column 319. The glyph lies packed at the
            // start of WorkPage, 11 bytes to a row, so screen pixel (319, 180) is byte 110 + 10 =
            // 120, its last.
            if (y >= 170 && y <= 180) {
                // The band has moved 11 pixels left; the glyph of 'W' entered at the right.
                expected = x < 309 ? patternColour(x + 11, y)
                                   : glyph[std::size_t(11 * (y - 170) + x - 309)];
            }
            ASSERT_EQ(screen[std::size_t(y * 320 + x)], expected) << x << "," << y;
        }
    }

    using Rgb = std::array<std::uint8_t, 3>;
    // The second index of DacPalette counts the components from 1: red, green, blue.
    auto palette = [](int c) {
        return Rgb{std::uint8_t(DacPalette(c, 1)), std::uint8_t(DacPalette(c, 2)),
                   std::uint8_t(DacPalette(c, 3))};
    };
    EXPECT_EQ(dac[0], (Rgb{63, 63, 63}));
    for (int k = 1; k <= 13; ++k) {
        // Only green changes, to 63 less a third of its value: 0 becomes 63 and 63 becomes 42. Red
        // and blue are taken over as they are.
        const int green = int(std::nearbyint(63.0 - DacPalette(k, 2) / 3.0));
        EXPECT_EQ(dac[std::size_t(k)], (Rgb{std::uint8_t(DacPalette(k, 1)), std::uint8_t(green),
                                            std::uint8_t(DacPalette(k, 3))}))
            << k;
    }
    EXPECT_EQ(dac[14], (Rgb{63, 63, 21}));  // the mode's defaults
    EXPECT_EQ(dac[15], (Rgb{63, 63, 63}));
    for (int c = 16; c < 256; ++c) EXPECT_EQ(dac[std::size_t(c)], palette(c)) << c;
}

TEST_F(SilentScreen, TheMessageStartsAgainAfterItsLastCharacter) {
    start(late_testing::pollsOnlyProfile());
    std::map<std::int64_t, std::vector<std::uint8_t>> glyphs;
    late_testing::PollHook hook([&](std::int64_t n) {
        // Poll n comes after character n has been fed in, so 297 sees the last blank and 298 the
        // first letter again.
        if (n == 1 || n == 297 || n == 298) glyphs[n] = late_testing::pageRows(WorkPage, 0, 1);
        // Pressed inside the hook, the key is seen by this same poll, which is why the count stops
        // at 298.
        if (n == 298) pressEsc();
    });
    platform::machine().clock.setHook(&hook);
    EXPECT_EQ(runUntilEnd(silentScreen), Ending::SignOff);
    EXPECT_EQ(late_testing::pollsSoFar(), 298);
    // Needed before the comparisons, because operator[] on a missing key would insert an empty
    // vector, and two empty ones would compare equal.
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[298], glyphs[1]);  // 'W' again
    EXPECT_NE(glyphs[297], glyphs[1]);  // the last of the 40 blanks
    // Unpacks a blank into WorkPage again, now that the run is over, to have a reference for the
    // glyph saved at poll 297.
    unpackGlyph(" ");
    EXPECT_EQ(glyphs[297], late_testing::pageRows(WorkPage, 0, 1));
}

}  // namespace

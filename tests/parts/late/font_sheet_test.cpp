// Glyphs copied from the sheet onto the screen and as one packed block.
#include "parts/late/font_sheet.h"

#include <gtest/gtest.h>

#include "display/page.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/picture_slot.h"

namespace {

// A sheet as loadPcx16 leaves it (one spare row and column) in which every
// pixel has its own value, so a copy from the wrong place shows.
std::uint8_t sheetValue(int x, int y) {
    return std::uint8_t(x * 7 + y * 31 + 1);
}

// The top-left sheet pixel of the glyph of `ch`.
int glyphX(char ch) {
    return 12 * ((ch - 32) % 26) + 1;
}
int glyphY(char ch) {
    return 12 * ((ch - 32) / 26) + 1;
}

class FontSheet : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        testing_support::fillPicture(FontPicture, 320, 48, sheetValue, 1);
    }
    static std::uint8_t screen(int offset) {
        return platform::machine().vga.video()[std::size_t(offset)];
    }
};

struct GlyphCase {
    char ch;
    int sheet_x;  // the glyph's top-left sheet pixel
    int sheet_y;
};

TEST_F(FontSheet, UnpackGlyphPacksTheElevenRowsOneAfterAnother) {
    for (const GlyphCase& g : {GlyphCase{' ', 1, 1}, GlyphCase{'9', 301, 1}, GlyphCase{':', 1, 13},
                               GlyphCase{'W', 37, 25}, GlyphCase{'~', 193, 37}}) {
        SCOPED_TRACE(g.ch);
        WorkPage.memory.fill(0xEE);
        unpackGlyph(std::string(1, g.ch));
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 11; ++c)
                ASSERT_EQ(WorkPage.memory[std::size_t(11 * r + c)],
                          sheetValue(g.sheet_x + c, g.sheet_y + r))
                    << "r " << r << " c " << c;
        for (std::size_t i = 121; i < 64000; ++i) ASSERT_EQ(WorkPage.memory[i], 0xEE) << i;
    }
}

TEST_F(FontSheet, DrawTextToScreenPlacesCharactersElevenPixelsApart) {
    drawTextToScreen("A ", 100, 50);
    const int a_x = glyphX('A'), a_y = glyphY('A');
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 11; ++c) {
            ASSERT_EQ(screen((50 + r) * 320 + 100 + c), sheetValue(a_x + c, a_y + r));
            ASSERT_EQ(screen((50 + r) * 320 + 111 + c),
                      sheetValue(1 + c, 1 + r));  // the blank is opaque
        }
        EXPECT_EQ(screen((50 + r) * 320 + 99), 0);
        EXPECT_EQ(screen((50 + r) * 320 + 122), 0);
    }
    for (int x = 0; x < 320; ++x) {
        EXPECT_EQ(screen(49 * 320 + x), 0);
        EXPECT_EQ(screen(61 * 320 + x), 0);
    }
}

TEST_F(FontSheet, TextPastTheRightEdgeContinuesOnTheNextRowsAndEmptyTextDrawsNothing) {
    drawTextToScreen("", 0, 0);
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(screen(i), 0);
    // The 29th character from x = 5 starts at column 313: its last 4 columns
    // land at columns 0..3 of the row below.
    drawTextToScreen(std::string(29, 'A'), 5, 40);
    const int a_x = glyphX('A'), a_y = glyphY('A');
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(screen((40 + r) * 320 + 313 + c), sheetValue(a_x + c, a_y + r));
        for (int c = 7; c < 11; ++c)
            EXPECT_EQ(screen((41 + r) * 320 + c - 7), sheetValue(a_x + c, a_y + r));
    }
    for (int r = 40; r <= 51; ++r) EXPECT_EQ(screen(r * 320 + 4), 0);
}

TEST_F(FontSheet, ATooSmallSheetIsARunTimeError) {
    releasePicture(FontPicture);
    EXPECT_THROW(drawTextToScreen("A", 0, 0), platform::RuntimeError);
    EXPECT_THROW(unpackGlyph("A"), platform::RuntimeError);
}

}  // namespace

#pragma once
// Where a character's glyph lies on the glyph sheet: 11 x 11 glyphs in cells of
// 12 x 12, 26 cells to a row, in character order from the blank (code 32), each
// glyph one pixel in from its cell's top-left corner.
#include <cstdint>

#include "display/pcx.h"

inline constexpr int kGlyphSize = 11;

// Row r (0..10) of the glyph of `code` on `sheet`. Quotient and remainder
// truncate toward 0 as the show's arithmetic does; a code below 32 points
// before its row and is caught by blockCopy's range check if it leaves the sheet.
inline platform::Location glyphRow(PcxPicture& sheet, unsigned char code, int r) {
    const int k = int(code) - 32;
    return sheet.row(12 * (k / 26) + 1 + r) + (12 * (k % 26) + 1);
}

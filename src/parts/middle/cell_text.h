#pragma once
// Text from the glyph sheet in FontPicture: 11 x 11 glyphs in 12 x 12 cells,
// 26 to a row, in character order from the blank (code 32) on.
#include <cstdint>
#include <string_view>

// Copies the text's glyphs, opaque and 11 pixels apart, into WorkPage with the
// first one's top-left pixel at (x, y). A character whose left edge lies left
// of column 0 is skipped whole; nothing clips at the right or the bottom.
void drawCellText(std::string_view text, std::int16_t x, std::int16_t y);

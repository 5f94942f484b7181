#pragma once
// Text from a glyph sheet (display/glyph_sheet.h): 11 x 11 glyphs in 12 x 12
// cells, 26 to a row, in character order from the blank (code 32) on.
#include <cstdint>
#include <string_view>

#include "display/page.h"
#include "display/pcx.h"

// Copies the text's glyphs from `sheet`, opaque and 11 pixels apart, into
// `page` with the first one's top-left pixel at (x, y). A character whose left edge lies left
// of column 0 is skipped whole; nothing clips at the right or the bottom.
void drawCellText(PcxPicture& sheet, Page& page, std::string_view text, std::int16_t x, std::int16_t y);

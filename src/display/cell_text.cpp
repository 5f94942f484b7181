#include "display/cell_text.h"

#include "display/glyph_sheet.h"
#include "display/numeric.h"

void drawCellText(PcxPicture& sheet, Page& page, std::string_view text, std::int16_t x, std::int16_t y) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::int16_t left = numeric::wrap16(x + kGlyphSize * int(i));
        if (left < 0) continue;
        const auto code = static_cast<unsigned char>(text[i]);
        for (int r = 0; r < kGlyphSize; ++r) {
            // The destination offset is 16-bit arithmetic within the page's
            // segment: rows past the bottom wrap round to its start as in real mode.
            const std::uint16_t offset = std::uint16_t((y + r) * 320 + left);
            blockCopy(glyphRow(sheet, code, r), page.at(offset), kGlyphSize, 0);
        }
    }
}

#include "parts/late/font_sheet.h"

#include "display/glyph_sheet.h"
#include "display/page.h"
#include "stage/show_state.h"

void drawTextToScreen(std::string_view text, std::int16_t x, std::int16_t y) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        for (int r = 0; r < kGlyphSize; ++r) {
            // A 16-bit offset into the video segment, as in real mode: a text
            // past column 319 continues on the following rows.
            const auto offset = std::uint16_t((y + r) * 320 + x + kGlyphSize * int(i));
            blockCopy(glyphRow(FontPicture, code, r), screenAt(offset), kGlyphSize, 0);
        }
    }
}

void unpackGlyph(std::string_view character) {
    if (character.empty()) return;
    const auto code = static_cast<unsigned char>(character[0]);
    for (int r = 0; r < kGlyphSize; ++r) {
        blockCopy(glyphRow(FontPicture, code, r), WorkPage.at(kGlyphSize * r), kGlyphSize, 0);
    }
}

#include "parts/middle/cell_text.h"

#include "display/numeric.h"
#include "display/page.h"
#include "driver/show_driver.h"

namespace {

constexpr int kGlyphSize = 11;
constexpr int kCellSize = 12;
constexpr int kCellsPerRow = 26;

}  // namespace

void drawCellText(std::string_view text, std::int16_t x, std::int16_t y) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::int16_t left = numeric::wrap16(x + kGlyphSize * int(i));
        if (left < 0) continue;
        // A glyph outside the sheet's pixels ends in blockCopy's range check.
        const int k = int(static_cast<unsigned char>(text[i])) - 32;
        const int sheet_x = kCellSize * (k % kCellsPerRow) + 1;
        const int sheet_y = kCellSize * (k / kCellsPerRow) + 1;
        for (int r = 0; r < kGlyphSize; ++r) {
            // The destination offset is 16-bit arithmetic within the page's
            // segment: rows past the bottom wrap round to its start as in real mode.
            const std::uint16_t offset = std::uint16_t((y + r) * 320 + left);
            blockCopy(FontPicture.row(sheet_y + r) + sheet_x, WorkPage.at(offset), kGlyphSize, 0);
        }
    }
}

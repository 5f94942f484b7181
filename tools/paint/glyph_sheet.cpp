// The glyph sheet: 11 x 11 glyphs in 12 x 12 cells, 26 to a row from code 32,
// set from DejaVu Sans Bold with hinting, then outlined and shaded as chrome.
#include <array>

#include "font_palette.h"
#include "lettering.h"
#include "picture.h"

namespace paint {
namespace {

constexpr int kCell = 12;
constexpr int kGlyph = 11;
constexpr int kPerRow = 26;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 135;  // four rows of cells
constexpr int kSheetWidth = 320;
constexpr int kSheetHeight = 48;
// The hinted glyphs sit with their ascenders on glyph row 1, capitals from row 2
// to the baseline under row 8, descenders on rows 9 and 10.
constexpr int kBaselineRow = 9;
constexpr int kPixelSize = 10;
constexpr int kWidestPixels = 16;
constexpr int kTargetWidth = 8;
constexpr int kMaxBodyWidth = 9;

using Body = std::array<std::array<bool, kGlyph>, kGlyph>;

Body bodyOf(char code) {
    Body body{};
    if (code <= ' ' || code > '~') return body;
    // Each glyph is set as wide as its cell allows: the widest horizontal size
    // that keeps it within the target width, narrower sizes for wide letters.
    GlyphBitmap g = monoGlyph(char32_t(code), Face::SansBold, kPixelSize, kPixelSize);
    for (int px = kWidestPixels; px >= 6; --px) {
        g = monoGlyph(char32_t(code), Face::SansBold, px, kPixelSize);
        if (g.width <= (px > kPixelSize ? kTargetWidth : kMaxBodyWidth)) break;
    }
    const int left = 1 + (kMaxBodyWidth - g.width) / 2;
    const int top = kBaselineRow - g.top;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            int r = top + y, c = left + x;
            if (g.at(x, y) && r >= 0 && r < kGlyph && c >= 0 && c < kGlyph) body[r][c] = true;
        }
    return body;
}

void drawGlyph(IndexedImage& sheet, int code) {
    const Body body = bodyOf(char(code));
    auto inked = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < kGlyph && c < kGlyph && body[r][c];
    };
    const int k = code - kFirstCode;
    const int ox = kCell * (k % kPerRow) + 1, oy = kCell * (k / kPerRow) + 1;
    for (int r = 0; r < kGlyph; ++r)
        for (int c = 0; c < kGlyph; ++c) {
            int colour = font_colour::kBackground;
            if (inked(r, c)) {
                colour = fontBodyColour(r);
                if (!inked(r - 1, c))
                    colour = font_colour::kGlint;
                else if (!inked(r + 1, c) && r >= 5)
                    colour = font_colour::kUnderside;
            } else {
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if (inked(r + dr, c + dc)) colour = font_colour::kOutline;
            }
            sheet.at(ox + c, oy + r) = std::uint8_t(colour);
        }
}

}  // namespace

Picture paintGlyphSheet() {
    IndexedImage sheet(kSheetWidth, kSheetHeight);
    sheet.palette = fontPalette();
    for (int code = kFirstCode; code <= kLastCode; ++code) drawGlyph(sheet, code);
    return {"ARTDI012.PCX", sheet, true,
            "glyph sheet: 12 x 12 cells from code 32, chrome on black"};
}

}  // namespace paint

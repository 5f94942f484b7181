// The glyph sheet: 11 x 11 glyphs in 12 x 12 cells, 26 to a row from code 32,
// set from DejaVu Sans Bold with hinting, thickened to strokes of two pixels
// where the letter leaves room, then outlined and shaded as chrome.
#include <algorithm>
#include <array>
#include <string_view>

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
// The hinted glyphs sit with their capitals on glyph rows 1 to 8, the baseline
// under row 8 and descenders on rows 9 and 10.
constexpr int kBaselineRow = 9;
constexpr int kPixelSize = 11;
constexpr int kWidestPixels = 16;
constexpr int kTargetWidth = 8;
constexpr int kMaxBodyWidth = 9;  // columns 1..9, so that the outline fits beside

using Body = std::array<std::array<bool, kGlyph>, kGlyph>;

struct Bounds {
    int top, bottom, left, right;  // inclusive rows and columns a stroke may grow into
};

bool inked(const Body& body, int r, int c) {
    return r >= 0 && c >= 0 && r < kGlyph && c < kGlyph && body[r][c];
}

// Thickens every stroke that is one pixel thick along (dr, dc): a pixel is
// added on the (dr, dc) side, or failing that on the other, where it stays
// inside `b`, keeps at least a pixel of gap to the next stroke and fills no
// one-pixel gap between the strokes on either side of it, so that counters
// and the space between strokes stay open.
void thicken(Body& body, const Bounds& b, int dr, int dc) {
    const Body before = body;
    auto freeAt = [&](int r, int c, int sr, int sc) {
        if (r < b.top || r > b.bottom || c < b.left || c > b.right) return false;
        if (inked(before, r, c) || inked(body, r, c)) return false;
        if (inked(before, r + sr, c + sc)) return false;  // the gap beyond
        return !(inked(before, r + dc, c + dr) && inked(before, r - dc, c - dr));
    };
    for (int r = 0; r < kGlyph; ++r)
        for (int c = 0; c < kGlyph; ++c) {
            if (!before[r][c] || inked(before, r + dr, c + dc) || inked(before, r - dr, c - dc))
                continue;
            if (freeAt(r + dr, c + dc, dr, dc))
                body[r + dr][c + dc] = true;
            else if (freeAt(r - dr, c - dc, -dr, -dc))
                body[r - dr][c - dc] = true;
        }
}

// Letters drawn by hand, where the face set this small runs together: the
// bars and bowls of e and a in the six-row x-height (so that "released" read
// "ralaasad"), and l, which would be the very bar of I and |. Each is given
// a flag at the top and a foot turned right. 'X' is a stroke pixel.
struct DrawnGlyph {
    char code;
    std::array<std::string_view, kGlyph> rows;
};
constexpr DrawnGlyph kDrawnGlyphs[] = {
    {'a', {"", "", "", "", "..XXXXXX", ".......XX", "...XXXXXX", "..XX...XX", "..XX...XX", "...XXXXXX", ""}},
    {'e', {"", "", "", "", "...XXXXX", "..XX...XX", "..XXXXXXX", "..XX", "..XX", "...XXXXXX", ""}},
    {'l', {"", "...XXX", "....XX", "....XX", "....XX", "....XX", "....XX", "....XX", "....XX", ".....XXX", ""}},
};

Body bodyOf(char code) {
    Body body{};
    if (code <= ' ' || code > '~') return body;
    for (const DrawnGlyph& drawn : kDrawnGlyphs) {
        if (drawn.code != code) continue;
        for (int r = 0; r < kGlyph; ++r)
            for (std::size_t c = 0; c < drawn.rows[r].size(); ++c) body[r][c] = drawn.rows[r][c] == 'X';
        return body;
    }
    // Each glyph is set as wide as its cell allows: the widest horizontal size
    // that keeps it within the target width, narrower sizes for wide letters.
    GlyphBitmap g;
    for (int px = kWidestPixels; px >= 6; --px) {
        g = monoGlyph(char32_t(code), Face::SansBold, px, kPixelSize);
        if (g.width <= (px > kPixelSize ? kTargetWidth : kMaxBodyWidth)) break;
    }
    const int left = 1 + (kMaxBodyWidth - g.width) / 2;
    const int top = std::min(kBaselineRow - g.top, kGlyph - g.height);  // '_' stays inside
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            int r = top + y, c = left + x;
            if (g.at(x, y) && r >= 0 && r < kGlyph && c >= 0 && c < kGlyph) body[r][c] = true;
        }
    // Stems may widen across the body's columns, bars only within the glyph's
    // own height, so that no letter grows taller; a second pass across widens
    // what the pass down added.
    const Bounds bounds{std::max(0, top), std::min(kGlyph - 1, top + g.height - 1), 1,
                        kMaxBodyWidth};
    thicken(body, bounds, 0, 1);
    thicken(body, bounds, 1, 0);
    thicken(body, bounds, 0, 1);
    return body;
}

void drawGlyph(IndexedImage& sheet, int code) {
    const Body body = bodyOf(char(code));
    const int k = code - kFirstCode;
    const int ox = kCell * (k % kPerRow) + 1, oy = kCell * (k / kPerRow) + 1;
    for (int r = 0; r < kGlyph; ++r)
        for (int c = 0; c < kGlyph; ++c) {
            int colour = font_colour::kBackground;
            if (body[r][c]) {
                colour = fontBodyColour(r);
                if (!inked(body, r - 1, c))
                    colour = font_colour::kGlint;
                else if (!inked(body, r + 1, c) && inked(body, r - 2, c) && r >= 5)
                    colour = font_colour::kUnderside;  // only under strokes of three rows or more
            } else {
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if (inked(body, r + dr, c + dc)) colour = font_colour::kOutline;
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

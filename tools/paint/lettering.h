#pragma once
// Lettering from the DejaVu fonts through FreeType: glyph outlines as paths for
// painted text, and hinted one-bit glyphs for the small glyph sheet.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "raster.h"

namespace paint {

enum class Face { SansBold, SansCondensedBold, SerifBoldItalic, Sans };

struct TextStyle {
    Face face = Face::SansBold;
    float size = 16;          // pixels per em
    float tracking = 0;       // extra pixels between letters
    float widthScale = 1.0f;  // horizontal stretch of the glyphs
    float slant = 0;          // shear: x += slant * (baseline - y)
};

// The outline of `text` with its baseline starting at (x, y).
Path textPath(std::string_view text, const TextStyle& style, float x, float y);
// Advance width of `text` in pixels.
float textWidth(std::string_view text, const TextStyle& style);
// Height of capitals above the baseline, in pixels.
float capHeight(const TextStyle& style);

// A hinted one-bit rendering of one character.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;   // offset of the bitmap from the pen position, top above the baseline
    std::vector<bool> bits;  // row-major, true where inked

    bool at(int x, int y) const { return bits[std::size_t(y) * width + x]; }
};
GlyphBitmap monoGlyph(char32_t code, Face face, int pixelsX, int pixelsY);

}  // namespace paint

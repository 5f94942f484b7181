/*
 * Turns text into outline paths, measures it, and renders single characters as one-bit bitmaps,
 * all through FreeType. Font faces are opened on first use and kept in one shared object. textPath
 * and textWidth run the same layout walk, so a measured width agrees with the pen positions of the
 * painted outlines. Outlines are loaded unhinted at one fixed size and scaled in floating point,
 * while monoGlyph sets the face to the size asked for. Both change the same shared face, so each
 * sets its size before loading a glyph.
 */
#include "lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <array>
#include <stdexcept>

namespace paint {
namespace {

constexpr float kUnitsPerPixel = 64.0f;  // FreeType's 26.6 fixed point
constexpr int kOutlinePixels = 256;      // outlines are loaded at this size and scaled

const char* fileOf(Face face) {
    switch (face) {
        case Face::SansBold:
            return "DejaVuSans-Bold.ttf";
        case Face::SansCondensedBold:
            return "DejaVuSansCondensed-Bold.ttf";
        case Face::SerifBoldItalic:
            return "DejaVuSerif-BoldItalic.ttf";
        case Face::Sans:
            return "DejaVuSans.ttf";
    }
    return "";
}

class Fonts {
  public:
    static Fonts& instance() {
        static Fonts fonts;
        return fonts;
    }

    FT_Face face(Face which) {
        // The reference points into the cache, so FT_New_Face fills the slot itself and later
        // calls skip the file. The enum value is the index: a new Face needs a name in fileOf and
        // a larger array.
        FT_Face& f = faces_[std::size_t(which)];
        if (!f) {
            std::string path = std::string(PAINT_FONT_DIR) + "/" + fileOf(which);
            if (FT_New_Face(library_, path.c_str(), 0, &f) != 0)
                throw std::runtime_error("cannot open font " + path);
        }
        return f;
    }

  private:
    Fonts() {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType did not start");
    }
    ~Fonts() {
        // Faces go before the library: FT_Done_FreeType frees the faces still open, and closing
        // one after that would touch freed memory.
        for (FT_Face f : faces_)
            if (f) FT_Done_Face(f);
        FT_Done_FreeType(library_);
    }

    FT_Library library_ = nullptr;
    std::array<FT_Face, 4> faces_{};
};

struct OutlineSink {
    Path* path;
    float scale, slant, x, y;  // pen position in pixels

    // FreeType's y grows upwards and the picture's downwards, hence y - py. With scale 0.5, slant
    // 0.2 and the pen at (0, 0), the point (640, 1280) gives px 5 and py 10 and lands at (7, -10).
    Point map(const FT_Vector* v) const {
        float px = float(v->x) / kUnitsPerPixel * scale;
        float py = float(v->y) / kUnitsPerPixel * scale;  // up from the baseline
        return {x + px + slant * py, y - py};
    }
};

// Zero tells FT_Outline_Decompose to go on; another value from a callback would stop it.
int moveTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    Point p = s->map(to);
    s->path->moveTo(p.x, p.y);
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    Point p = s->map(to);
    s->path->lineTo(p.x, p.y);
    return 0;
}
int conicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    Point pc = s->map(c), p = s->map(to);
    s->path->quadTo(pc.x, pc.y, p.x, p.y);
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    Point p1 = s->map(c1), p2 = s->map(c2), p = s->map(to);
    s->path->cubicTo(p1.x, p1.y, p2.x, p2.y, p.x, p.y);
    return 0;
}

FT_Face outlineFace(Face which) {
    FT_Face f = Fonts::instance().face(which);
    FT_Set_Pixel_Sizes(f, 0, kOutlinePixels);
    return f;
}

// Walks the text, calling visit(glyph index, pen x in pixels) for each character.
template <class Visit>
float layout(std::string_view text, const TextStyle& style, Visit visit) {
    FT_Face f = outlineFace(style.face);
    const float scale = style.size / kOutlinePixels;
    float pen = 0;
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        FT_UInt glyph = FT_Get_Char_Index(f, ch);
        // Glyph 0 means the font lacks the character, so there is no kerning beside such a glyph,
        // nor before the first letter.
        if (previous && glyph && FT_HAS_KERNING(f)) {
            FT_Vector k;
            FT_Get_Kerning(f, previous, glyph, FT_KERNING_UNFITTED, &k);
            pen += float(k.x) / kUnitsPerPixel * scale * style.widthScale;
        }
        if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            throw std::runtime_error("glyph not loaded");
        // The visitor must use the outline at once: the next load overwrites the face's glyph
        // slot.
        visit(f, pen);
        pen +=
            float(f->glyph->advance.x) / kUnitsPerPixel * scale * style.widthScale + style.tracking;
        previous = glyph;
    }
    // Tracking was added after every letter, the last included, so one is taken back; empty text
    // has none to take.
    return pen - (text.empty() ? 0 : style.tracking);
}

}  // namespace

Path textPath(std::string_view text, const TextStyle& style, float x, float y) {
    Path path;
    const float scale = style.size / kOutlinePixels;
    FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    layout(text, style, [&](FT_Face f, float pen) {
        // Each glyph is built about its own origin, so that widthScale stretches the letter and
        // not its pen position, which layout has already scaled.
        Path glyph;
        OutlineSink sink{&glyph, scale, style.slant, 0, 0};
        FT_Outline_Decompose(&f->glyph->outline, &funcs, &sink);
        path.append(glyph.transformed(style.widthScale, 1.0f, x + pen, y));
    });
    return path;
}

float textWidth(std::string_view text, const TextStyle& style) {
    return layout(text, style, [](FT_Face, float) {});
}

float capHeight(const TextStyle& style) {
    FT_Face f = outlineFace(style.face);
    FT_Load_Char(f, 'H', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    FT_BBox box;
    FT_Outline_Get_CBox(&f->glyph->outline, &box);
    return float(box.yMax) / kUnitsPerPixel * style.size / kOutlinePixels;
}

GlyphBitmap monoGlyph(char32_t code, Face face, int pixelsX, int pixelsY) {
    FT_Face f = Fonts::instance().face(face);
    FT_Set_Pixel_Sizes(f, FT_UInt(pixelsX), FT_UInt(pixelsY));
    if (FT_Load_Char(f, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        throw std::runtime_error("glyph not rendered");
    const FT_Bitmap& b = f->glyph->bitmap;
    GlyphBitmap out;
    out.width = int(b.width);
    out.height = int(b.rows);
    out.left = f->glyph->bitmap_left;
    out.top = f->glyph->bitmap_top;
    out.bits.resize(std::size_t(out.width) * out.height);
    // Rows are pitch bytes apart and the leftmost pixel is the highest bit: x = 10 reads byte 1,
    // shifted right by 5.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.bits[std::size_t(y) * out.width + x] =
                (b.buffer[y * b.pitch + x / 8] >> (7 - x % 8)) & 1;
    return out;
}

}  // namespace paint

#include "parts/opening/zb3_logo.h"

#include <cmath>
#include <span>

#include "display/draw.h"
#include "display/numeric.h"
#include "display/trigonometry.h"

namespace {

// Building blocks. A disc is a core of radius 25 with its outline at 35; a
// crescent is the ring between radius 10 and 30 over 300 degrees, open to the
// left and closed by two lines out to 40, with its outline arc at 40; a bar is
// a filled box with an outline box a few pixels larger on every side.
enum class PieceKind { Disc, Crescent, Bar };
struct Piece {
    PieceKind kind;
    int x1, y1, x2 = 0, y2 = 0;  // the centre, or the bar's corners
};

struct GlyphDesign {
    std::span<const Piece> pieces;  // curved parts first, then bars
    int core_colour;
    int outline_colour;  // the outline arcs and circles
    int bar_margin;      // how much larger a bar's outline box is
};

// Z: a top and a bottom bar joined by a staircase of four bars.
constexpr Piece kZ[] = {
    {PieceKind::Bar, 65, 165, 130, 182}, {PieceKind::Bar, 106, 183, 130, 203},
    {PieceKind::Bar, 92, 201, 116, 223}, {PieceKind::Bar, 79, 221, 103, 243},
    {PieceKind::Bar, 65, 241, 89, 263},  {PieceKind::Bar, 65, 263, 130, 280},
};
// B: two discs, one above the other. They stand so far apart that neither
// core reaches the other's outline: the outlines are drawn in another colour
// in the colour pass and could not hold a fill there.
constexpr Piece kB[] = {
    {PieceKind::Disc, 307, 190},
    {PieceKind::Disc, 307, 251},
};
// 3: two crescents open to the left, the lower one first, so that the upper
// one's core is drawn over the lower one's band where they overlap.
constexpr Piece kThree[] = {
    {PieceKind::Crescent, 505, 240},
    {PieceKind::Crescent, 505, 198},
};

constexpr GlyphDesign kGlyphs[3] = {
    {kZ, 4, 4, 5},
    {kB, 2, 1, 0},
    {kThree, 1, 1, 10},
};

// From 7 pi / 6 round through 0 to 5 pi / 6.
constexpr Arc kCrescentArc{3.6652f, 2.6180f};

// The point at `radius` and `angle` from the centre (angles count up the screen).
struct Point {
    int x, y;
};
Point polar(int cx, int cy, float radius, float angle) {
    return {cx + numeric::roundInt(radius * numeric::cos(double(angle))),
            cy - numeric::roundInt(radius * numeric::sin(double(angle)))};
}

void drawDisc(const Piece& p, int core, int outline) {
    drawCircle(p.x1, p.y1, 25, core);
    floodFill(p.x1, p.y1, core);
    drawCircle(p.x1, p.y1, 35, outline);
}

void drawCrescent(const Piece& p, int core, int outline) {
    drawCircle(p.x1, p.y1, 10, core);
    drawCircle(p.x1, p.y1, 30, core, kCrescentArc);
    for (float angle : {kCrescentArc.start, kCrescentArc.end}) {
        const Point inner = polar(p.x1, p.y1, 10, angle), outer = polar(p.x1, p.y1, 40, angle);
        drawLine(inner.x, inner.y, outer.x, outer.y, core);
    }
    // The seed lies opposite the opening, halfway through the ring.
    floodFill(p.x1 + 20, p.y1, core);
    drawCircle(p.x1, p.y1, 40, outline, kCrescentArc);
}

void drawBar(const Piece& p, int margin, int colour) {
    fillBox(p.x1, p.y1, p.x2, p.y2, colour);
    drawBox(p.x1 - margin, p.y1 - margin, p.x2 + margin, p.y2 + margin, colour);
}

}  // namespace

void drawLogoGlyph(int glyph, LogoPass pass) {
    const GlyphDesign& design = kGlyphs[glyph - 1];
    const bool colour = pass == LogoPass::Colour;
    const int core = colour ? design.core_colour : 0;
    const int outline = colour ? design.outline_colour : 0;
    for (const Piece& p : design.pieces) {
        switch (p.kind) {
            case PieceKind::Disc:
                drawDisc(p, core, outline);
                break;
            case PieceKind::Crescent:
                drawCrescent(p, core, outline);
                break;
            case PieceKind::Bar:
                drawBar(p, design.bar_margin, core);
                break;
        }
    }
}

#pragma once
// The makers' logo: three glyphs, each a solid core with a thin outline around
// it and a closed band of background between the two.

// Draws logo glyph 1, 2 or 3 in its cell: in the black pass every primitive
// in attribute 0, in the colour pass the same primitives in the glyph's colours.
enum class LogoPass { Black, Colour };
void drawLogoGlyph(int glyph, LogoPass pass);

// The screen rectangle each glyph stands in, lifted whole by the slides.
struct LogoCell {
    int x1, y1, x2, y2;
};
inline constexpr LogoCell kLogoCells[3] = {
    {55, 155, 140, 290},
    {270, 155, 345, 290},
    {465, 155, 550, 290},
};

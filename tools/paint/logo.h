#pragma once
// Painted lettering and emblems in the show's style: a soft drop shadow, a
// dark outline, and a bevelled metal face with a glint or two.
#include <vector>

#include "canvas.h"
#include "materials.h"
#include "raster.h"

namespace paint {

struct LogoStyle {
    Metal metal = chromeMetal();
    float bevel = 6;  // pixels of the grid painted on
    float outline = 3;
    Rgb outlineColour{4, 3, 10};
    float shadowDx = 6, shadowDy = 6;
    int shadowBlur = 4;
    Rgb shadowColour{0, 0, 0};
    float shadowOpacity = 0.7f;
    float bandTop = 0, bandBottom = 1;  // rows of the grid the metal's band spans
    std::vector<Point> glints;          // four-pointed sparkles, grid coordinates
    float glintSize = 12;
};

// Paints the shape; returns its full coverage (shape and outline, no shadow).
Mask paintLogo(Canvas& canvas, const Mask& shape, const LogoStyle& style);

// A four-pointed sparkle of light centred at (x, y).
void paintGlint(Canvas& canvas, float x, float y, float size, Rgb colour = {63, 63, 63});

}  // namespace paint

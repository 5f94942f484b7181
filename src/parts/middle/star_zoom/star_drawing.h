#pragma once
// The star of the star zoom, drawn into the ScreenTarget.

// A five-pointed star of tip radius r round (160, 100), turned by `a` radians
// (anticlockwise on the screen): outline, inner pentagon and its five tips
// filled with `colour`.
void drawStar(int r, float a, int colour);

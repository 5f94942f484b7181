#pragma once
// The dots of the orbit part: how many are shown and how far they have turned
// at a channel reading, and the single dot pixel.
#include <cstdint>

#include "display/page.h"

// Writes colour at (x, y) of the ScreenTarget when x > 0. Only x is tested:
// callers keep y inside 0..199 and x below 320.
inline void plotDot(int x, int y, int colour) {
    if (x > 0) pokePixel(x, y, colour);
}

// Dots shown with `t` ms left: rising to 300 by t = 30000, falling from
// t = 25000 to 0 at t = 23000 and negative below (none drawn).
int orbitDotCount(int t);

// The angle every dot has turned by: 1 radian per 600 ms, back by 6.28 every 3768 ms.
float orbitSpin(int t);

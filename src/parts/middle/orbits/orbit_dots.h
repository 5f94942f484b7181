#pragma once
// The dots of the orbit part: how many are shown and how far they have turned
// at a channel reading, and the single dot pixel.
#include <cstdint>

// A dot into the ScreenTarget: `centre` at (x, y), `arm` left, right, above
// and below it, each pixel written when its column is above 0, as a pokePixel
// of its own. Only the columns are tested: callers keep y inside 1..198 and x
// below 319.
void plotDot(int x, int y, int centre, int arm);

// Dots shown with `t` ms left: rising to 300 by t = 30000, falling from
// t = 25000 to 0 at t = 23000 and negative below (none drawn).
int orbitDotCount(int t);

// The angle every dot has turned by: 1 radian per 600 ms, back by 6.28 every 3768 ms.
float orbitSpin(int t);

#pragma once
// The dots of the orbit part: how many are shown and how far they have turned
// at a channel reading, and the single dot pixel.
#include <cstdint>

#include "display/page.h"

// A dot into the ScreenTarget: `centre` at (x, y), `arm` left, right, above
// and below it, each pixel written when its column is above 0, as a pokePixel
// of its own. Only the columns are tested: callers keep y inside 1..198 and x
// below 319.
inline void plotDot(int x, int y, int centre, int arm) {
    const auto at = std::uint32_t(y * 320 + x);
    const auto c = std::uint8_t(centre), a = std::uint8_t(arm);
    if (x > 1) {
        const Poke pokes[] = {{at, c}, {at + 1, a}, {at - 1, a}, {at + 320, a}, {at - 320, a}};
        return ScreenTarget.pokeEach(pokes, 5);
    }
    // Near column 0 only the pixels right of it.
    Poke pokes[5];
    int n = 0;
    if (x > 0) pokes[n++] = {at, c};
    if (x + 1 > 0) pokes[n++] = {at + 1, a};
    if (x > 0) pokes[n++] = {at + 320, a}, pokes[n++] = {at - 320, a};
    ScreenTarget.pokeEach(pokes, n);
}

// Dots shown with `t` ms left: rising to 300 by t = 30000, falling from
// t = 25000 to 0 at t = 23000 and negative below (none drawn).
int orbitDotCount(int t);

// The angle every dot has turned by: 1 radian per 600 ms, back by 6.28 every 3768 ms.
float orbitSpin(int t);

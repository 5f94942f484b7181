#include "parts/middle/orbits/orbit_dots.h"

#include "display/numeric.h"
#include "display/page.h"

namespace {

// Single-precision constants, as the show wrote them.
constexpr double kRiseRate = 0.10842067f;  // 300 / 2767 dots per ms
constexpr double kFallRate = 0.15f;

}  // namespace

void plotDot(int x, int y, int centre, int arm) {
    const struct {
        int dx, dy, colour;
    } pixels[] = {{0, 0, centre}, {1, 0, arm}, {-1, 0, arm}, {0, 1, arm}, {0, -1, arm}};
    Poke pokes[5];
    int n = 0;
    for (const auto& p : pixels) {
        if (x + p.dx > 0) pokes[n++] = {std::uint32_t((y + p.dy) * 320 + x + p.dx), std::uint8_t(p.colour)};
    }
    ScreenTarget.pokeEach(pokes, n);
}

int orbitDotCount(int t) {
    int n = 300;
    if (t > 30000) n = numeric::roundInt((32767 - t) * kRiseRate);
    if (t <= 25000) n = numeric::roundInt((t - 23000) * kFallRate);
    return n;
}

float orbitSpin(int t) {
    return float((32767 - t % 3768) / 600.0);
}

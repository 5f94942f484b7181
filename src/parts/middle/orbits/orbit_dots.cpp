#include "parts/middle/orbits/orbit_dots.h"

#include "display/numeric.h"
#include "display/page.h"

namespace {

// Single-precision constants, as the show wrote them.
constexpr double kRiseRate = 0.10842067f;  // 300 / 2767 dots per ms
constexpr double kFallRate = 0.15f;

}  // namespace

void plotDot(int x, int y, int centre, int arm) {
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

int orbitDotCount(int t) {
    int n = 300;
    if (t > 30000) n = numeric::roundInt((32767 - t) * kRiseRate);
    if (t <= 25000) n = numeric::roundInt((t - 23000) * kFallRate);
    return n;
}

float orbitSpin(int t) {
    return float((32767 - t % 3768) / 600.0);
}

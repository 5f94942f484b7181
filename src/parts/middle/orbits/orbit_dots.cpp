/*
 * Turns the milliseconds left into a dot count and an angle, keeping no state.
 */
#include "parts/middle/orbits/orbit_dots.h"

#include "display/numeric.h"
#include "display/page.h"

namespace {

constexpr double kRiseRate = 0.10842067;  // 300 / 2767 dots per ms
constexpr double kFallRate = 0.15;

}  // namespace

int orbitDotCount(int t) {
    int n = 300;
    if (t > 30000) n = numeric::roundInt((32767 - t) * kRiseRate);
    if (t <= 25000) n = numeric::roundInt((t - 23000) * kFallRate);
    return n;
}

float orbitSpin(int t) {
    // 3768 ms make 6.28 radians, almost a full turn, so the wrap barely shows.
    return float((32767 - t % 3768) / 600.0);
}

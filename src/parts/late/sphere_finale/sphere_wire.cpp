#include "parts/late/sphere_finale/sphere_wire.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "display/numeric.h"
#include "display/page.h"

namespace {

// 31 at the screen centre, darker by the distance from it.
int wireColour(const SphereTables& t, int i) {
    const double dx = 160.0 - t.SX[i], dy = 100.0 - t.SY[i];
    const float d = float(std::sqrt(dx * dx + dy * dy));
    return numeric::roundInt(31 - double(d) / 11);
}

}  // namespace

void drawSphere(const SphereTables& t) {
    // The line ends, each point's position rounded once. (No rounding here can
    // fail: every point lies within about 200 pixels of the screen centre.)
    std::array<std::int16_t, kSpherePoints> x, y;
    for (int i = 1; i < kSpherePoints; ++i) {
        if (!(t.SX[i] > 0)) continue;
        x[std::size_t(i)] = numeric::roundInt(t.SX[i]);
        y[std::size_t(i)] = numeric::roundInt(t.SY[i]);
    }
    auto wire = [&](int from, int to, int colour) {
        const auto a = std::size_t(from), b = std::size_t(to);
        pageLine(x[a], y[a], x[b], y[b], std::int16_t(colour));
    };
    // SX(0) stays 0, so no line ever reaches the pole.
    for (int i = 1; i < kSpherePoints; ++i) {
        if (!(t.SX[i] > 0)) continue;
        const int colour = wireColour(t, i);
        if (t.SX[i - 1] > 0) wire(i, i - 1, colour);
        if (i > kSphereRingSize && t.SX[i - kSphereRingSize] > 0) {
            wire(i, i - kSphereRingSize, colour);
        }
    }
}

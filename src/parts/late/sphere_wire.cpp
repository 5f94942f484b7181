/*
 * Joins neighbouring visible points using the positions projectSphere left in SX and SY, each line
 * taking its colour from its higher-numbered end.
 */
#include "parts/late/sphere_wire.h"

#include <cmath>

#include "display/numeric.h"
#include "display/page.h"

namespace {

void wire(const SphereTables& t, int from, int to, int colour) {
    using numeric::roundInt;
    pageLine(roundInt(t.SX[from]), roundInt(t.SY[from]), roundInt(t.SX[to]), roundInt(t.SY[to]),
             std::int16_t(colour));
}

}  // namespace

void drawSphere(const SphereTables& t) {
    // SX(0) stays 0, so no line ever reaches the pole.
    for (int i = 1; i < kSpherePoints; ++i) {
        // Points outside the near cap hold -1 and fail this test.
        if (!(t.SX[i] > 0)) continue;
        const float dx = 160 - t.SX[i], dy = 100 - t.SY[i];
        const float d = float(std::sqrt(double(dx) * dx + double(dy) * dy));
        // A point 110 pixels from the centre gets 31 - 10 = 21.
        const int colour = numeric::roundInt(31 - double(d) / 11);
        if (t.SX[i - 1] > 0) wire(t, i, i - 1, colour);
        // The strict comparison keeps the partner index at 1 or more.
        if (i > kSphereRingSize && t.SX[i - kSphereRingSize] > 0) {
            wire(t, i, i - kSphereRingSize, colour);
        }
    }
}

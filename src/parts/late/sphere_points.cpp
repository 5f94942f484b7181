#include "parts/late/sphere_points.h"

#include <cmath>

#include "display/numeric.h"
#include "display/trigonometry.h"

namespace {

constexpr int kTableSize = 2001;
constexpr float kStep = 0.22438326f;
constexpr float kRadius = 200;
constexpr int kNearCapLimit = -78;  // points with zr below it are drawn
constexpr int kViewDistance = 350;

}  // namespace

SphereTables::SphereTables()
    : PX(kTableSize), PY(kTableSize), PZ(kTableSize), SX(kTableSize), SY(kTableSize) {}

int buildSphere(SphereTables& tables) {
    // Both angles advance by adding the step in single precision up to the
    // single-precision limits; the last longitude of each ring nearly repeats
    // its first and the first ring is 29 copies of the pole.
    int n = 0;
    for (float a = 0; a <= 3.14159f; a += kStep) {
        for (float b = 0; b <= 6.28318f; b += kStep) {
            tables.PX[n] = float(numeric::cos(double(b)) * numeric::sin(double(a)) * kRadius);
            tables.PY[n] = float(numeric::sin(double(b)) * numeric::sin(double(a)) * kRadius);
            tables.PZ[n] = float(numeric::cos(double(a)) * kRadius);
            ++n;
        }
    }
    return n;
}

void projectSphere(SphereTables& t, float theta) {
    using numeric::roundInt;
    const double c = float(numeric::cos(double(theta)));
    const double s = float(numeric::sin(double(theta)));
    for (int i = 1; i < kSpherePoints; ++i) {
        const double px = t.PX[i], py = t.PY[i], pz = t.PZ[i];
        const int x1 = roundInt(px * c - pz * s);
        const int z1 = roundInt(px * s + pz * c);
        const int xr = roundInt(x1 * c + py * s);
        const int y1 = roundInt(py * c - x1 * s);
        const int zr = roundInt(z1 * c - y1 * s);
        const int yr = roundInt(z1 * s + y1 * c);
        if (zr < kNearCapLimit) {
            // Integer products, divided in floating point.
            const int depth = zr + kViewDistance;
            t.SX[i] = float(double(-xr * 150) / depth + 160);
            t.SY[i] = float(double(-yr * 125) / depth + 100);
        } else {
            t.SX[i] = -1;
            t.SY[i] = -1;
        }
    }
}

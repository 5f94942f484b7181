#include "parts/late/sphere_finale/sphere_points.h"

#include <cmath>

#include "display/numeric.h"
#include "display/trigonometry.h"

namespace {

constexpr int kTableSize = 2001;
// The angular step and the loops' limits are held in single precision.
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
    // Every intermediate result lies within a few hundred, far inside the
    // 16-bit range, so no rounding can fail and none is checked: each is
    // rounded to the nearest whole number, halves to even, and kept as an
    // exact double, which is what the integer would convert back to.
    using numeric::nearestWholeBelow2To52;
    const double c = float(numeric::cos(double(theta)));
    const double s = float(numeric::sin(double(theta)));
    const float* px = t.PX.data();
    const float* py = t.PY.data();
    const float* pz = t.PZ.data();
    float* sx = t.SX.data();
    float* sy = t.SY.data();
    for (int i = 1; i < kSpherePoints; ++i) {
        const double x = px[i], y = py[i], z = pz[i];
        const double x1 = nearestWholeBelow2To52(x * c - z * s);
        const double z1 = nearestWholeBelow2To52(x * s + z * c);
        const double xr = nearestWholeBelow2To52(x1 * c + y * s);
        const double y1 = nearestWholeBelow2To52(y * c - x1 * s);
        const double zr = nearestWholeBelow2To52(z1 * c - y1 * s);
        const double yr = nearestWholeBelow2To52(z1 * s + y1 * c);
        // Integer products, divided in floating point.
        const double depth = zr + kViewDistance;
        const bool near_cap = zr < kNearCapLimit;
        sx[i] = near_cap ? float(-xr * 150 / depth + 160) : -1.0f;
        sy[i] = near_cap ? float(-yr * 125 / depth + 100) : -1.0f;
    }
}

#pragma once
// The finale's wire sphere: 435 points on a sphere of radius 200, turned about
// all three axes at once and projected; only the near cap stays visible.
#include <vector>

// PX, PY, PZ hold the points; SX, SY their screen positions in the current
// frame, -1 for a point that lies outside the near cap. Indices 0..2000 exist,
// 0..434 are used.
struct SphereTables {
    SphereTables();
    std::vector<float> PX, PY, PZ, SX, SY;
};

inline constexpr int kSpherePoints = 435;
inline constexpr int kSphereRingSize = 29;  // points per latitude

// Fills PX, PY, PZ latitude by latitude and returns the number of points made.
int buildSphere(SphereTables& tables);

// Turns points 1..434 by `theta` about the y, z and x axes in turn, rounding
// every step to integers, and projects those of the near cap into SX, SY.
// Point 0, the pole, is never projected.
void projectSphere(SphereTables& tables, float theta);

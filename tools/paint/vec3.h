/*
 * Stateless value arithmetic: operands are left unchanged and results come back as new values, so
 * calls nest freely. Lengths, unit vectors and reflections all build on dot.
 */
#pragma once
// Three-component vectors for the ray marcher.
#include <algorithm>
#include <cmath>

namespace paint {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
};

inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) {
    return std::sqrt(dot(a, a));
}
inline Vec3 normalize(Vec3 a) {
    // The floor on the length avoids dividing by zero, so a zero vector stays zero instead of
    // becoming NaN.
    return a * (1.0f / std::max(length(a), 1e-9f));
}
inline Vec3 abs(Vec3 a) {
    return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
}
// n must be unit length: d (1, -1, 0) on n (0, 1, 0) gives dot -1, hence (1, 1, 0).
inline Vec3 reflectRay(Vec3 d, Vec3 n) {
    return d - n * (2 * dot(d, n));
}

// Rotations about the axes, in radians.
inline Vec3 rotateY(Vec3 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    // A positive angle turns +z towards +x.
    return {c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
}
inline Vec3 rotateX(Vec3 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    // Positive turns +y towards +z.
    return {p.x, c * p.y - s * p.z, s * p.y + c * p.z};
}
inline Vec3 rotateZ(Vec3 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    // Positive turns +x towards +y.
    return {c * p.x - s * p.y, s * p.x + c * p.y, p.z};
}

}  // namespace paint

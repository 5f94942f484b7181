#pragma once
// Analytic ray intersections for the painted scenes: spheres, boxes and the
// ground plane. Each returns the nearest hit beyond a small epsilon.
#include "vec3.h"

namespace paint {

struct Ray {
    Vec3 origin, direction;  // direction is unit length
};

struct Surface {
    float t = 1e30f;
    Vec3 normal;
    int id = -1;
};

// Keeps the hit in `best` if it is nearer.
void hitSphere(const Ray& ray, Vec3 centre, float radius, int id, Surface& best);
void hitBox(const Ray& ray, Vec3 lo, Vec3 hi, int id, Surface& best);
// A box turned by `angle` about the vertical axis through `pivot`.
void hitTurnedBox(const Ray& ray, Vec3 lo, Vec3 hi, Vec3 pivot, float angle, int id, Surface& best);
void hitGround(const Ray& ray, float height, int id, Surface& best);

}  // namespace paint

/*
 * Intersects a ray with spheres, axis-aligned or turned boxes and a horizontal plane. A scene is
 * traced by passing one Surface through all its shapes: each test overwrites `best` only with a
 * nearer hit, so the closest remains.
 */
#include "raytrace.h"

#include <cmath>

namespace paint {
namespace {

constexpr float kEpsilon = 1e-3f;

}  // namespace

void hitSphere(const Ray& ray, Vec3 centre, float radius, int id, Surface& best) {
    Vec3 oc = ray.origin - centre;
    float b = dot(oc, ray.direction);
    // The unit direction makes the quadratic's leading factor 1, so it drops out.
    float c = dot(oc, oc) - radius * radius;
    float disc = b * b - c;
    if (disc < 0) return;
    float s = std::sqrt(disc);
    float t = -b - s;
    // With the near crossing behind the origin, the ray may start inside, so the far one is tried.
    if (t < kEpsilon) t = -b + s;
    if (t < kEpsilon || t >= best.t) return;
    best.t = t;
    best.normal = normalize(ray.origin + ray.direction * t - centre);
    best.id = id;
}

void hitBox(const Ray& ray, Vec3 lo, Vec3 hi, int id, Surface& best) {
    float tNear = -1e30f, tFar = 1e30f;
    int axisNear = 0;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    float signNear = 1;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-9f) {
            if (o[a] < l[a] || o[a] > h[a]) return;
            continue;
        }
        float t0 = (l[a] - o[a]) / d[a], t1 = (h[a] - o[a]) / d[a];
        float sign = -1;
        if (t0 > t1) std::swap(t0, t1), sign = 1;
        // The slab entered last decides the face that is hit.
        if (t0 > tNear) tNear = t0, axisNear = a, signNear = sign;
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return;
    }
    // Starting inside the box gives a negative tNear and counts as a miss.
    if (tNear < kEpsilon || tNear >= best.t) return;
    best.t = tNear;
    best.normal = axisNear == 0   ? Vec3{signNear, 0, 0}
                  : axisNear == 1 ? Vec3{0, signNear, 0}
                                  : Vec3{0, 0, signNear};
    best.id = id;
}

void hitTurnedBox(const Ray& ray, Vec3 lo, Vec3 hi, Vec3 pivot, float angle, int id,
                  Surface& best) {
    // Turning the ray backwards lets the axis-aligned test serve. Rotation keeps lengths, so t
    // holds for both and only the normal is turned back.
    Ray local{rotateY(ray.origin - pivot, -angle) + pivot, rotateY(ray.direction, -angle)};
    Surface s = best;
    hitBox(local, lo, hi, id, s);
    if (s.id == id && s.t < best.t) {
        best = s;
        best.normal = rotateY(s.normal, angle);
    }
}

void hitGround(const Ray& ray, float height, int id, Surface& best) {
    if (std::fabs(ray.direction.y) < 1e-9f) return;
    float t = (height - ray.origin.y) / ray.direction.y;
    if (t < kEpsilon || t >= best.t) return;
    best.t = t;
    best.normal = {0, 1, 0};
    best.id = id;
}

}  // namespace paint

/*
 * Distances to simple shapes, and the tracer that turns them into hits. For every sample marchGrid
 * takes a ray from Camera::direction, lets Bounds::span cut it to a useful stretch, and hands that
 * stretch to march, which steps by the distance the scene function reports.
 */
#include "sdf.h"

namespace paint {

float sdSphere(Vec3 p, float r) {
    return length(p) - r;
}

float sdEllipsoid(Vec3 p, Vec3 r) {
    float k0 = length({p.x / r.x, p.y / r.y, p.z / r.z});
    float k1 = length({p.x / (r.x * r.x), p.y / (r.y * r.y), p.z / (r.z * r.z)});
    // k1 is zero only at the centre, where the quotient would be 0/0; the depth there is the
    // smallest radius.
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(r.x, std::min(r.y, r.z));
}

float sdCapsule(Vec3 p, Vec3 a, Vec3 b, float r) {
    Vec3 pa = p - a, ba = b - a;
    // Clamping keeps the nearest point on the segment; a and b must differ, since their squared
    // distance divides.
    float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
    return length(pa - ba * h) - r;
}

float sdRoundBox(Vec3 p, Vec3 half, float r) {
    Vec3 q = abs(p) - half;
    Vec3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
    return length(outside) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) - r;
}

float smoothUnion(float a, float b, float k) {
    // At a == b, h is 0.5 and the result dips k/4 below both; once they differ by k or more this
    // is the plain minimum.
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

Vec3 Camera::direction(float u, float v) const {
    Vec3 forward = normalize(target - eye);
    Vec3 right = normalize(cross(forward, up));
    Vec3 trueUp = cross(right, forward);
    return normalize(forward + right * (u * fov) + trueUp * (v * fov));
}

bool Bounds::span(Vec3 origin, Vec3 direction, float& t0, float& t1) const {
    bool any = false;
    // The roots assume a unit direction. One span covers all the spheres hit, gaps included: a
    // unit sphere 5 ahead gives 4..6.
    t0 = 1e30f, t1 = 0;
    for (const Sphere& s : spheres) {
        Vec3 oc = origin - s.centre;
        float b = dot(oc, direction), c = dot(oc, oc) - s.radius * s.radius;
        float disc = b * b - c;
        if (disc < 0) continue;
        float r = std::sqrt(disc);
        any = true;
        t0 = std::min(t0, std::max(0.0f, -b - r));
        t1 = std::max(t1, -b + r);
    }
    return any && t1 > 0;
}

Hit march(const SceneFn& scene, Vec3 origin, Vec3 direction, float minT, float maxT, int steps) {
    Hit hit;
    float t = minT;
    int material = -1;
    for (int i = 0; i < steps && t < maxT; ++i) {
        Vec3 p = origin + direction * t;
        float d = scene(p, material);
        // The tolerance grows with distance, from 0.0005 at t = 0 to 0.005 at t = 9.
        if (d < 0.0005f * (1 + t)) {
            hit.hit = true;
            hit.t = t;
            hit.position = p;
            hit.material = material;
            const float e = 0.002f;
            int m;
            // Central differences; normalize removes the 2e scale.
            Vec3 n{scene(p + Vec3{e, 0, 0}, m) - scene(p - Vec3{e, 0, 0}, m),
                   scene(p + Vec3{0, e, 0}, m) - scene(p - Vec3{0, e, 0}, m),
                   scene(p + Vec3{0, 0, e}, m) - scene(p - Vec3{0, 0, e}, m)};
            hit.normal = normalize(n);
            return hit;
        }
        // Short steps, because sdEllipsoid is approximate and may overstate the distance.
        t += d * 0.9f;
    }
    return hit;
}

HitGrid marchGrid(const SceneFn& scene, const Camera& camera, int width, int height, float centerX,
                  float centerY, float pixelsPerUnit, const Bounds& bounds) {
    HitGrid grid;
    grid.width = width;
    grid.height = height;
    grid.hits.resize(std::size_t(width) * height);
    grid.rays.resize(grid.hits.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float u = (x + 0.5f - centerX) / pixelsPerUnit;
            // Rows count downwards while v points up, so y is subtracted; the half aims at the
            // sample's centre.
            float v = (centerY - y - 0.5f) / pixelsPerUnit;
            Vec3 d = camera.direction(u, v);
            std::size_t i = std::size_t(y) * width + x;
            grid.rays[i] = d;
            float t0, t1;
            if (bounds.span(camera.eye, d, t0, t1))
                grid.hits[i] = march(scene, camera.eye, d, t0, t1);
        }
    return grid;
}

}  // namespace paint

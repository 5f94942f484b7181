#pragma once
// Signed distance shapes and a sphere-tracing ray marcher for the painted 3D
// figures and props.
#include <functional>
#include <vector>

#include "vec3.h"

namespace paint {

float sdSphere(Vec3 p, float r);
// A good approximation for moderately squashed ellipsoids.
float sdEllipsoid(Vec3 p, Vec3 radii);
float sdCapsule(Vec3 p, Vec3 a, Vec3 b, float r);
float sdRoundBox(Vec3 p, Vec3 half, float r);
// Polynomial smooth union of two distances over `k`.
float smoothUnion(float a, float b, float k);

// A scene: the distance to the nearest surface and that surface's material.
using SceneFn = std::function<float(Vec3 p, int& material)>;

struct Hit {
    bool hit = false;
    Vec3 position, normal;
    int material = -1;
    float t = 0;
};

struct Camera {
    Vec3 eye, target, up{0, 1, 0};
    float fov = 0.6f;  // tangent of half the vertical field of view

    // (u, v) in -1..1 over the picture's height, v up.
    Vec3 direction(float u, float v) const;
};

// Marches from t = minT to maxT.
Hit march(const SceneFn& scene, Vec3 origin, Vec3 direction, float minT, float maxT,
          int steps = 160);

// Spheres that together hold everything a scene contains: rays that miss them
// all are not marched, the others only across them.
struct Bounds {
    struct Sphere {
        Vec3 centre;
        float radius;
    };
    std::vector<Sphere> spheres;

    // False when the ray misses every sphere; else the span to march.
    bool span(Vec3 origin, Vec3 direction, float& t0, float& t1) const;
};

// Marches one ray per sample of a width x height grid; u, v follow the camera's
// convention with the grid centred on (centerX, centerY) and `pixelsPerUnit`
// grid samples per unit of v.
struct HitGrid {
    int width = 0, height = 0;
    std::vector<Hit> hits;
    std::vector<Vec3> rays;

    const Hit& at(int x, int y) const { return hits[std::size_t(y) * width + x]; }
};
HitGrid marchGrid(const SceneFn& scene, const Camera& camera, int width, int height, float centerX,
                  float centerY, float pixelsPerUnit, const Bounds& bounds);

}  // namespace paint

/*
 * Shades painted metals and round shapes from a surface normal. A metal's colour is looked up in
 * one of two gradients, above or below its horizon, then mixed towards its highlight colour by the
 * specular term. That term and the diffuse one both take their light from lightDirection, so
 * turning it there changes them together.
 */
#include "materials.h"

#include <algorithm>
#include <cmath>

namespace paint {

void lightDirection(float& lx, float& ly, float& lz) {
    const float x = -0.45f, y = -0.65f, z = 0.62f;
    const float len = std::sqrt(x * x + y * y + z * z);
    lx = x / len, ly = y / len, lz = z / len;
}

Rgb reflect(const Metal& metal, float nx, float ny, float nz, float band) {
    // A normal tipped upwards has a negative ny and looks higher into the sky: for chrome, band
    // 0.6 with ny -0.5 and nx 0 gives u = 0.325, above the 0.52 horizon, so the sky is read at
    // 0.625.
    float u = band + ny * metal.bend - nx * 0.08f;
    Rgb c;
    if (u < metal.horizon)
        c = metal.sky.at(std::clamp(u / metal.horizon, 0.0f, 1.0f));
    else
        c = metal.ground.at(std::clamp((u - metal.horizon) / (1 - metal.horizon), 0.0f, 1.0f));
    return clamp63(mix(c, metal.specular, specular(nx, ny, nz, metal.shininess)));
}

bool sphereNormal(float x, float y, float cx, float cy, float r, float& nx, float& ny, float& nz) {
    nx = (x - cx) / r;
    ny = (y - cy) / r;
    float d = nx * nx + ny * ny;
    // Points on or beyond the rim get the nearest rim normal, still of unit length, so a caller
    // may ignore the result when shading edge pixels.
    if (d >= 1) {
        float k = 1 / std::sqrt(d);
        nx *= k, ny *= k, nz = 0;
        return false;
    }
    nz = std::sqrt(1 - d);
    return true;
}

float diffuse(float nx, float ny, float nz) {
    float lx, ly, lz;
    lightDirection(lx, ly, lz);
    return std::max(0.0f, nx * lx + ny * ly + nz * lz);
}

float specular(float nx, float ny, float nz, float shininess) {
    float lx, ly, lz;
    lightDirection(lx, ly, lz);
    // The vector halfway between the light and a viewer at (0, 0, 1).
    float hx = lx, hy = ly, hz = lz + 1;
    float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    return std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), shininess);
}

Metal chromeMetal() {
    return {
        Gradient{{0.0f, {14, 22, 52}}, {0.55f, {40, 50, 63}}, {1.0f, {60, 63, 63}}},
        Gradient{
            {0.0f, {14, 8, 6}}, {0.35f, {36, 20, 12}}, {0.75f, {56, 38, 22}}, {1.0f, {63, 56, 40}}},
        0.52f,
        0.55f,
        {63, 63, 63},
        30};
}

Metal goldMetal() {
    return {
        Gradient{{0.0f, {30, 14, 2}}, {0.5f, {56, 38, 8}}, {1.0f, {63, 60, 36}}},
        Gradient{
            {0.0f, {18, 7, 1}}, {0.4f, {44, 24, 4}}, {0.8f, {60, 44, 12}}, {1.0f, {63, 58, 30}}},
        0.5f,
        0.55f,
        {63, 63, 52},
        26};
}

Metal copperMetal() {
    return {Gradient{{0.0f, {26, 8, 6}}, {0.55f, {54, 26, 16}}, {1.0f, {63, 50, 38}}},
            Gradient{{0.0f, {14, 4, 3}}, {0.4f, {40, 16, 8}}, {1.0f, {60, 38, 24}}},
            0.5f,
            0.5f,
            {63, 60, 52},
            22};
}

}  // namespace paint

#pragma once
// Painting surfaces: a colour canvas and a coverage mask of the same kind of
// grid, usually at a multiple of the final resolution.
#include <functional>
#include <vector>

#include "colour.h"

namespace paint {

struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> a;  // coverage 0..1, (x, y) at y * width + x

    Mask() = default;
    Mask(int w, int h, float value = 0) : width(w), height(h), a(std::size_t(w) * h, value) {}

    float& at(int x, int y) { return a[std::size_t(y) * width + x]; }
    float at(int x, int y) const { return a[std::size_t(y) * width + x]; }
    // 0 outside the grid.
    float get(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : at(x, y);
    }
};

Mask unite(const Mask& a, const Mask& b);
Mask subtract(const Mask& a, const Mask& b);
Mask intersect(const Mask& a, const Mask& b);
Mask shifted(const Mask& m, int dx, int dy);
Mask boxBlur(const Mask& m, int radius);

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Rgb> px;

    Canvas() = default;
    Canvas(int w, int h, Rgb fill = {}) : width(w), height(h), px(std::size_t(w) * h, fill) {}

    Rgb& at(int x, int y) { return px[std::size_t(y) * width + x]; }
    Rgb at(int x, int y) const { return px[std::size_t(y) * width + x]; }

    // Every pixel takes shade(x, y), x and y at pixel centres.
    void shadeAll(const std::function<Rgb(float x, float y)>& shade);
    // Blends shade(x, y) over the canvas by the mask's coverage (same grid).
    void paint(const Mask& mask, const std::function<Rgb(float x, float y)>& shade);
    void paint(const Mask& mask, Rgb colour, float opacity = 1.0f);
    // A small anti-aliased disc; touches only the pixels near it.
    void disc(float cx, float cy, float radius, Rgb colour, float opacity = 1.0f);
};

// Averages factor x factor blocks: the anti-aliased picture at final size.
Canvas downsample(const Canvas& canvas, int factor);
Mask downsample(const Mask& mask, int factor);

}  // namespace paint

#include "distance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace paint {
namespace {

constexpr double kFar = 1e12;

// One-dimensional squared distance transform: the lower envelope of the
// parabolas rooted at every sample.
void transform1d(const double* f, int n, double* d, std::vector<int>& v, std::vector<double>& z) {
    const double inf = std::numeric_limits<double>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    auto meet = [&](int q, int p) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
    };
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < double(q)) ++k;
        double dq = double(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

// Distance from every pixel to the nearest seed pixel.
Mask distanceToSeeds(const std::vector<bool>& seed, int w, int h) {
    const int n = std::max(w, h);
    std::vector<double> f(n), d(n), grid(std::size_t(w) * h);
    std::vector<int> v(n);
    std::vector<double> z(n + 1);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = seed[std::size_t(y) * w + x] ? 0.0f : kFar;
        transform1d(f.data(), h, d.data(), v, z);
        for (int y = 0; y < h; ++y) grid[std::size_t(y) * w + x] = d[y];
    }
    Mask out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = grid[std::size_t(y) * w + x];
        transform1d(f.data(), w, d.data(), v, z);
        for (int x = 0; x < w; ++x) out.at(x, y) = float(std::sqrt(d[x]));
    }
    return out;
}

}  // namespace

Mask distanceInside(const Mask& shape) {
    std::vector<bool> seed(shape.a.size());
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = shape.a[i] < 0.5f;
    return distanceToSeeds(seed, shape.width, shape.height);
}

Mask distanceOutside(const Mask& shape) {
    std::vector<bool> seed(shape.a.size());
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = shape.a[i] >= 0.5f;
    return distanceToSeeds(seed, shape.width, shape.height);
}

Mask grow(const Mask& shape, float radius) {
    Mask dist = distanceOutside(shape);
    Mask out(shape.width, shape.height);
    for (std::size_t i = 0; i < out.a.size(); ++i)
        out.a[i] = std::max(shape.a[i], std::clamp(radius + 0.5f - dist.a[i], 0.0f, 1.0f));
    return out;
}

Normals bevelNormals(const Mask& shape, float width) {
    Mask dist = distanceInside(shape);
    Mask height(shape.width, shape.height);
    for (std::size_t i = 0; i < height.a.size(); ++i) {
        // The coverage refines the stepped distance at the edge itself.
        float d = dist.a[i] > 0 ? dist.a[i] - 0.5f + shape.a[i] * 0.5f : shape.a[i] * 0.5f;
        float t = std::clamp(d / width, 0.0f, 1.0f);
        height.a[i] = width * std::sqrt(1 - (1 - t) * (1 - t));
    }
    height = boxBlur(height, std::max(1, int(width / 4)));
    Normals n;
    n.width = shape.width;
    n.height = shape.height;
    n.x.resize(height.a.size());
    n.y.resize(height.a.size());
    n.z.resize(height.a.size());
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            float gx = (height.get(x + 1, y) - height.get(x - 1, y)) * 0.5f;
            float gy = (height.get(x, y + 1) - height.get(x, y - 1)) * 0.5f;
            float len = std::sqrt(gx * gx + gy * gy + 1);
            std::size_t i = std::size_t(y) * shape.width + x;
            n.x[i] = -gx / len;
            n.y[i] = -gy / len;
            n.z[i] = 1 / len;
        }
    return n;
}

}  // namespace paint

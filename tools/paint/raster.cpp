/*
 * Builds closed contours from lines, curves and basic shapes and turns them into coverage masks.
 * Curves are flattened into short segments as they are added, so a contour is just a list of
 * points. fill() feeds the edges of each contour to an accumulator, which notes signed area
 * changes per cell, and finish() sums them from left to right. The sign follows the winding
 * direction, which lets a contour wound the other way cut a hole.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace paint {
namespace {

constexpr float kTau = 6.28318531f;

// Signed area accumulator over rows of width + 2 cells: each edge adds its
// winding-weighted area to the cells it crosses; a running sum per row gives
// the coverage.
class Accumulator {
  public:
    // An edge on the right border x = w writes to cells w and w + 1. The two spare cells catch
    // that, so it does not spill into the next row, and finish() does not read them.
    Accumulator(int w, int h) : w_(w), h_(h), stride_(w + 2), acc_(std::size_t(stride_) * h, 0) {}

    void edge(Point a, Point b) {
        // Parts left or right of the grid are projected onto its border, which
        // keeps the winding of everything inside.
        float ts[4] = {0, 1, 1, 1};
        int n = 1;
        for (float border : {0.0f, float(w_)}) {
            if ((a.x < border) != (b.x < border) && a.x != b.x) {
                float t = (border - a.x) / (b.x - a.x);
                if (t > 0 && t < 1) ts[n++] = t;
            }
        }
        // Cuts are found in border order, so an edge running right to left needs them swapped.
        // With w = 8, going from x = 12 to -4 finds 0.75 for border 0 first, then 0.25 for border
        // 8.
        if (n == 3 && ts[2] < ts[1]) std::swap(ts[1], ts[2]);
        ts[n++] = 1;
        for (int i = 0; i + 1 < n; ++i) {
            Point p{a.x + (b.x - a.x) * ts[i], a.y + (b.y - a.y) * ts[i]};
            Point q{a.x + (b.x - a.x) * ts[i + 1], a.y + (b.y - a.y) * ts[i + 1]};
            p.x = std::clamp(p.x, 0.0f, float(w_));
            q.x = std::clamp(q.x, 0.0f, float(w_));
            line(p, q);
        }
    }

    Mask finish() const {
        Mask out(w_, h_);
        for (int y = 0; y < h_; ++y) {
            float sum = 0;
            const float* row = &acc_[std::size_t(y) * stride_];
            for (int x = 0; x < w_; ++x) {
                sum += row[x];
                // The absolute value makes the overall winding direction irrelevant, and the cap
                // counts overlapping contours of the same winding once.
                out.at(x, y) = std::min(std::fabs(sum), 1.0f);
            }
        }
        return out;
    }

  private:
    // Spreads one edge, already clamped to 0..w, over the rows it crosses. In each row the amounts
    // written add up to d, the signed height covered there, so the running sum has the full change
    // in the cells right of the edge. A horizontal edge covers no height and adds nothing.
    void line(Point p0, Point p1) {
        if (p0.y == p1.y) return;
        float dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        float x = p0.x;
        int y0 = int(std::floor(p0.y));
        // Rows above the grid have no cells, so the edge starts where it meets y = 0: from (4, -2)
        // with dxdy = 0.5 it enters at x = 5.
        if (p0.y < 0) {
            x = std::clamp(x - p0.y * dxdy, 0.0f, float(w_));
            y0 = 0;
        }
        const int yEnd = std::min(h_, int(std::ceil(p1.y)));
        for (int y = y0; y < yEnd; ++y) {
            float* row = &acc_[std::size_t(y) * stride_];
            const float dy = std::min(float(y + 1), p1.y) - std::max(float(y), p0.y);
            const float xnext = std::clamp(x + dxdy * dy, 0.0f, float(w_));
            const float d = dy * dir;
            float x0 = x, x1 = xnext;
            if (x0 > x1) std::swap(x0, x1);
            const float x0floor = std::floor(x0);
            const int x0i = int(x0floor);
            const float x1ceil = std::ceil(x1);
            const int x1i = int(x1ceil);
            // The edge stays within one column here, and xmf is its mean distance from that
            // column's left side. Crossing a full row from x = 3.2 to 3.6 gives 0.6 to cell 3 and
            // 0.4 to cell 4.
            if (x1i <= x0i + 1) {
                const float xmf = 0.5f * (x + xnext) - x0floor;
                row[x0i] += d - d * xmf;
                row[x0i + 1] += d * xmf;
            } else {
                // Over several columns, a0 and am are the triangles cut off in the first and last
                // one, and s is the height gained per unit of x. Going from 1.5 to 2.5 over a full
                // row writes 0.125, 0.75 and 0.125, which sum up to coverages 0.125, 0.875 and 1.
                const float s = 1.0f / (x1 - x0);
                const float x0f = x0 - x0floor;
                const float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
                const float x1f = x1 - x1ceil + 1;
                const float am = 0.5f * s * x1f * x1f;
                row[x0i] += d * a0;
                if (x1i == x0i + 2) {
                    row[x0i + 1] += d * (1 - a0 - am);
                } else {
                    const float a1 = s * (1.5f - x0f);
                    row[x0i + 1] += d * (a1 - a0);
                    for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                    const float a2 = a1 + float(x1i - x0i - 3) * s;
                    row[x1i - 1] += d * (1 - a2 - am);
                }
                row[x1i] += d * am;
            }
            x = xnext;
        }
    }

    int w_, h_, stride_;
    std::vector<float> acc_;
};

int segmentsFor(float length) {
    // One segment per two pixels of control polygon: a length of 50 gives 25.
    return std::clamp(int(length / 2.0f), 4, 64);
}

}  // namespace

Path& Path::moveTo(float x, float y) {
    contours_.push_back({{x, y}});
    return *this;
}

Path& Path::lineTo(float x, float y) {
    if (contours_.empty()) contours_.push_back({});
    contours_.back().push_back({x, y});
    return *this;
}

Path& Path::quadTo(float cx, float cy, float x, float y) {
    // The curve starts at the last point added, so a moveTo() or lineTo() must come first. That
    // point is already in the contour, which is why i starts at 1.
    Point p = contours_.back().back();
    int n = segmentsFor(std::hypot(cx - p.x, cy - p.y) + std::hypot(x - cx, y - cy));
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n), u = 1 - t;
        lineTo(u * u * p.x + 2 * u * t * cx + t * t * x, u * u * p.y + 2 * u * t * cy + t * t * y);
    }
    return *this;
}

Path& Path::cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    // Needs an earlier point, as quadTo() does.
    Point p = contours_.back().back();
    int n = segmentsFor(std::hypot(c1x - p.x, c1y - p.y) + std::hypot(c2x - c1x, c2y - c1y) +
                        std::hypot(x - c2x, y - c2y));
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n), u = 1 - t;
        float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        lineTo(a * p.x + b * c1x + c * c2x + d * x, a * p.y + b * c1y + c * c2y + d * y);
    }
    return *this;
}

Path& Path::append(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

Path Path::transformed(float scale, float dx, float dy) const {
    return transformed(scale, scale, dx, dy);
}

Path Path::transformed(float sx, float sy, float dx, float dy) const {
    Path out = *this;
    for (auto& contour : out.contours_)
        for (Point& p : contour) p = {p.x * sx + dx, p.y * sy + dy};
    return out;
}

Path Path::rotated(float angle, float cx, float cy) const {
    Path out = *this;
    const float c = std::cos(angle), s = std::sin(angle);
    for (auto& contour : out.contours_)
        for (Point& p : contour) {
            float x = p.x - cx, y = p.y - cy;
            p = {cx + x * c - y * s, cy + x * s + y * c};
        }
    return out;
}

Path circlePath(float cx, float cy, float r) {
    return ellipsePath(cx, cy, r, r);
}

Path ellipsePath(float cx, float cy, float rx, float ry, float rotation) {
    Path path;
    // The point count grows with the larger radius: 100 gives 150 points.
    int n = std::clamp(int(std::max(rx, ry) * 1.5f), 24, 720);
    float c = std::cos(rotation), s = std::sin(rotation);
    for (int i = 0; i < n; ++i) {
        float a = kTau * float(i) / float(n);
        float x = std::cos(a) * rx, y = std::sin(a) * ry;
        float px = cx + x * c - y * s, py = cy + x * s + y * c;
        if (i == 0)
            path.moveTo(px, py);
        else
            path.lineTo(px, py);
    }
    return path;
}

Path rectPath(float x0, float y0, float x1, float y1) {
    return Path().moveTo(x0, y0).lineTo(x1, y0).lineTo(x1, y1).lineTo(x0, y1);
}

Path roundedRectPath(float x0, float y0, float x1, float y1, float radius) {
    Path path;
    const int n = 12;
    const Point corners[4] = {{x1 - radius, y0 + radius},
                              {x1 - radius, y1 - radius},
                              {x0 + radius, y1 - radius},
                              {x0 + radius, y0 + radius}};
    // The arcs run top right, bottom right, bottom left, top left, a quarter turn each, starting
    // from straight up. The straight sides are the lines joining one arc's end to the next one's
    // start.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= n; ++i) {
            float a = kTau * (float(k) / 4.0f - 0.25f + float(i) / float(4 * n));
            float px = corners[k].x + std::cos(a) * radius,
                  py = corners[k].y + std::sin(a) * radius;
            if (k == 0 && i == 0)
                path.moveTo(px, py);
            else
                path.lineTo(px, py);
        }
    return path;
}

Path polygonPath(const std::vector<Point>& points) {
    Path path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.moveTo(points[i].x, points[i].y);
        else
            path.lineTo(points[i].x, points[i].y);
    }
    return path;
}

Path ringPath(float cx, float cy, float outer, float inner) {
    // Inside the inner circle the two windings cancel to 0, so fill() leaves it empty.
    Path path = circlePath(cx, cy, outer);
    Path hole = ellipsePath(cx, cy, inner, -inner);  // negative radius: opposite winding
    return path.append(hole);
}

Path strokePath(Point a, Point b, float width) {
    // The floor avoids a division by zero when both ends coincide; the stroke then has no area.
    float dx = b.x - a.x, dy = b.y - a.y, len = std::max(std::hypot(dx, dy), 1e-6f);
    float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    return polygonPath(
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

Mask fill(const Path& path, int width, int height) {
    Accumulator acc(width, height);
    for (const auto& contour : path.contours()) {
        // The modulo joins the last point to the first, which closes the contour.
        for (std::size_t i = 0; i < contour.size(); ++i)
            acc.edge(contour[i], contour[(i + 1) % contour.size()]);
    }
    return acc.finish();
}

}  // namespace paint

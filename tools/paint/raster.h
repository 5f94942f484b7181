#pragma once
// Vector shapes and their anti-aliased rasterisation: exact area coverage per
// pixel, non-zero winding, any number of closed contours.
#include <vector>

#include "canvas.h"

namespace paint {

struct Point {
    float x = 0, y = 0;
};

class Path {
  public:
    // Starts a new contour; contours close themselves.
    Path& moveTo(float x, float y);
    Path& lineTo(float x, float y);
    Path& quadTo(float cx, float cy, float x, float y);
    Path& cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& append(const Path& other);

    // Every point p becomes p * scale + offset.
    Path transformed(float scale, float dx, float dy) const;
    Path transformed(float sx, float sy, float dx, float dy) const;
    // Turned by `angle` radians about (cx, cy); positive turns clockwise on screen.
    Path rotated(float angle, float cx, float cy) const;

    const std::vector<std::vector<Point>>& contours() const { return contours_; }

  private:
    std::vector<std::vector<Point>> contours_;
};

Path circlePath(float cx, float cy, float r);
Path ellipsePath(float cx, float cy, float rx, float ry, float rotation = 0);
Path rectPath(float x0, float y0, float x1, float y1);
Path roundedRectPath(float x0, float y0, float x1, float y1, float radius);
Path polygonPath(const std::vector<Point>& points);
// A ring: the outer circle and the inner one, wound the other way.
Path ringPath(float cx, float cy, float outer, float inner);
// A straight stroke of the given width with flat ends.
Path strokePath(Point a, Point b, float width);

Mask fill(const Path& path, int width, int height);

}  // namespace paint

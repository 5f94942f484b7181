#pragma once
// Euclidean distances on a mask's grid, and what lettering builds from them:
// grown shapes for outlines and bevelled surface normals.
#include <vector>

#include "canvas.h"

namespace paint {

// Per pixel: the distance to the nearest pixel on the other side of the
// mask's 50 % edge (0 for pixels on the measured side's complement).
Mask distanceInside(const Mask& shape);
Mask distanceOutside(const Mask& shape);

// The shape grown by `radius` pixels, anti-aliased at its new edge.
Mask grow(const Mask& shape, float radius);

struct Normals {
    int width = 0, height = 0;
    std::vector<float> x, y, z;  // unit normals, z towards the viewer, y down

    void get(int px, int py, float& nx, float& ny, float& nz) const {
        std::size_t i = std::size_t(py) * width + px;
        nx = x[i], ny = y[i], nz = z[i];
    }
};

// A rounded bevel `width` pixels wide along the inside of the shape's edge;
// the flat face beyond it faces the viewer.
Normals bevelNormals(const Mask& shape, float width);

}  // namespace paint

#pragma once
// The outlines the morph runs through, in order: the makers' name, the show's
// title, a heart and a star, four of the letters again, then a circle, the
// screen border, a line across the middle and the centre point.
#include <array>
#include <cstdint>

struct OutlineShape {
    std::array<std::int16_t, 24> x;
    std::array<std::int16_t, 24> y;
};

extern const std::array<OutlineShape, 23> ShapeTable;

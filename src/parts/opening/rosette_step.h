#pragma once
// The turtle step of the opening's rosettes: turn the heading by 0.9 radians,
// then move the centre `advance` pixels against it. Positions and the heading
// are single precision; each expression is evaluated wider and stored back.
#include <cmath>
#include "display/trigonometry.h"

inline void turnAndAdvance(float& x, float& y, float& heading, float advance) {
    heading = float(double(heading) + 0.9);
    x = float(double(x) - advance * numeric::cos(double(heading)));
    y = float(double(y) - advance * numeric::sin(double(heading)));
}

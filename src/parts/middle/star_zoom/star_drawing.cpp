#include "parts/middle/star_zoom/star_drawing.h"

#include <array>
#include <cmath>

#include "display/numeric.h"
#include "display/page.h"
#include "display/trigonometry.h"
#include "parts/middle/star_zoom/span_fill.h"

using numeric::roundInt;

namespace {

constexpr double kPointStep = 0.628;  // a tenth of a turn
constexpr double kInnerRatio = 2.6;   // tip radius / inner corner radius

struct StarPoints {
    // Points 1..10 (index 0 unused): odd ones the tips, even ones the inner corners.
    std::array<std::int16_t, 11> x{};
    std::array<std::int16_t, 11> y{};
};

StarPoints starPoints(int r, float a) {
    StarPoints p;
    for (int i = 1; i <= 10; ++i) {
        const double angle = i * kPointStep + a;
        const double radius = i % 2 == 1 ? double(r) : r / kInnerRatio;
        p.x[std::size_t(i)] = roundInt(numeric::cos(angle) * radius + 160);
        p.y[std::size_t(i)] = roundInt(100 - numeric::sin(angle) * radius);
    }
    return p;
}

void line(const StarPoints& p, int from, int to, int colour) {
    pageLine(p.x[std::size_t(from)], p.y[std::size_t(from)], p.x[std::size_t(to)],
             p.y[std::size_t(to)], std::int16_t(colour));
}

}  // namespace

void drawStar(int r, float a, int colour) {
    const StarPoints p = starPoints(r, a);
    for (int i = 1; i <= 10; ++i) line(p, i, i % 10 + 1, colour);     // outline
    for (int i = 2; i <= 10; i += 2) line(p, i, i % 10 + 2, colour);  // inner pentagon
    // Each tip is filled from halfway between its point and the centre.
    for (int i = 1; i <= 9; i += 2) {
        spanFill((p.x[std::size_t(i)] + 160) / 2, (p.y[std::size_t(i)] + 100) / 2, colour, colour);
    }
}

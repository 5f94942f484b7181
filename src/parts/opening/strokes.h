#pragma once
// Letters drawn from a few kinds of stroke: filled boxes, lines, arcs (radians,
// counter-clockwise, optionally squashed by an aspect) and flood fills.
#include <span>

struct Stroke {
    enum class Kind { FilledBox, Line, Arc, Fill };
    Kind kind;
    int x1, y1, x2 = 0, y2 = 0;  // corners, end points, a centre or a seed
    float radius = 0, start = 0, end = 0, aspect = 1;
};

constexpr Stroke filledBox(int x1, int y1, int x2, int y2) {
    return {Stroke::Kind::FilledBox, x1, y1, x2, y2};
}
constexpr Stroke line(int x1, int y1, int x2, int y2) {
    return {Stroke::Kind::Line, x1, y1, x2, y2};
}
constexpr Stroke arc(int x, int y, float radius, float start, float end, float aspect = 1) {
    return {Stroke::Kind::Arc, x, y, 0, 0, radius, start, end, aspect};
}
constexpr Stroke fill(int x, int y) {
    return {Stroke::Kind::Fill, x, y};
}

// Draws the stroke moved by (dx, dy); fills use `colour` as their border too.
void drawStroke(const Stroke& stroke, int dx, int dy, int colour);
void drawStrokes(std::span<const Stroke> strokes, int dx, int dy, int colour);

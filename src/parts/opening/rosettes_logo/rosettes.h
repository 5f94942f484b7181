#pragma once
// The three big rosettes of the logo scene: chains of radius-40 circles,
// every 16th circle (counted over all three) in the bright attribute.
#include <cstdint>

struct Rosette {
    float start_x, start_y;
    int bright, dark;
    std::int16_t last_circle;  // the counter value at which the rosette ends
};
inline constexpr Rosette kRosettes[3] = {
    {80, 190, 12, 4, 200},
    {280, 190, 10, 2, 400},
    {480, 190, 9, 1, 600},
};

struct RosetteState {
    float x, y, heading;
    std::int16_t counter;
};

struct RosetteCircle {
    int x, y, attribute;
};

// Counts the next circle and returns where and in which attribute to draw it,
// then moves the state on to the circle after it.
RosetteCircle nextRosetteCircle(RosetteState& state, const Rosette& rosette);

// Draws the three rosettes with a half-second pause after each.
void drawRosettes();

#pragma once
// The rotating line fan: 79 diameters of a circle of radius 80 whose centre
// wanders along the main diagonal, in three phases that differ only in the
// wander function and the colours.
#include <array>
#include <cstdint>

// How a colour component of the fan's ramp follows the colour number k (32..63).
enum class FanRamp { Zero, Rising, Falling };  // 0, k, 95 - k

struct FanPhase {
    std::int16_t until;  // the phase goes on while a frame starts with at least this many ms left
    std::array<std::int16_t, 3> field;  // colour 1, the backdrop's field
    std::array<FanRamp, 3> ramp;        // colours 32..63, the lines
    double (*wander)(double a);
};

extern const std::array<FanPhase, 3> FanPhases;

void writeFanFieldColour(const FanPhase& phase);
void writeFanRamp(const FanPhase& phase);

// The fan's lines in a phase: each line's angle offset a (0, 0.04, ... while
// a <= 3.14, a single-precision sum: 79 lines), its wander f(a), kept wide as
// the frame's expression uses it, and its colour.
struct FanLine {
    float a;
    double wander;
    std::int16_t colour;
};
struct FanLines {
    std::array<FanLine, 80> line;
    int count = 0;
};
FanLines fanLines(double (*wander)(double a));

// One frame from BackPage into WorkPage and onto the screen, for `t` ms left
// on channel 1.
void drawFanFrame(std::int16_t t, const FanLines& lines);

// Frames until one that started with less than phase.until ms left on channel 1
// has been shown; at least one frame.
void runFanPhase(const FanPhase& phase);

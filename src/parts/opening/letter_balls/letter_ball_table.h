#pragma once
// The eight letter balls: where each starts, how it moves, the letter it
// shows (P R E S E N T S) and the strokes it repairs after it has gone.
#include <span>

#include "parts/opening/strokes.h"

struct StrokeRange {
    int ball;  // 1..8, 0 for none
    int first;
    int count;
};

struct LetterBall {
    float start_x, start_y;
    float step_x, step_y;
    std::span<const Stroke> letter;  // at rest
    int lift_dx, lift_dy;            // the letter as the ball shows it
    int odd_stroke;                  // a stroke lifted by its own offset, or -1
    int odd_dx, odd_dy;
    StrokeRange repair;  // redrawn at rest in white after the ball is gone
};

extern const LetterBall kLetterBalls[8];

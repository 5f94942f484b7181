/*
 * Keeps each letter as strokes at its resting place, tied to a ball's start, step per move and
 * lift offsets. A repair names another ball by number and a range of indices into its strokes, so
 * inserting or reordering strokes or balls changes what is redrawn.
 */
#include "parts/opening/letter_balls/letter_ball_table.h"

namespace {

// Straight down and straight up, about 3 pi / 2 and pi / 2; counter-clockwise from one to the
// other passes through 0 and gives a right-hand bowl.
constexpr float kDown = 4.7124f, kUp = 1.5708f;

constexpr Stroke kP[] = {
    filledBox(105, 330, 120, 375),
    line(105, 330, 135, 330),
    line(105, 355, 135, 355),
    arc(135, 342, 12, kDown, kUp),
};
constexpr Stroke kR[] = {
    filledBox(165, 330, 175, 375), line(165, 330, 190, 330), line(165, 350, 190, 350),
    arc(190, 340, 10, kDown, kUp), line(185, 350, 200, 375),
};
constexpr Stroke kE1[] = {
    filledBox(215, 330, 230, 375),
    line(215, 330, 245, 330),
    line(215, 350, 245, 350),
    line(215, 375, 245, 375),
};
// Each fill is bounded by its own colour, so the arc and line that close its bowl must come before
// it.
constexpr Stroke kS1[] = {
    arc(280, 341, 15, 0.5236f, kDown, 0.75f),
    arc(280, 364, 15, 3.6652f, kUp, 0.75f),
    line(278, 330, 278, 352),
    fill(275, 345),
    line(285, 354, 285, 375),
    fill(288, 365),
};
constexpr Stroke kE2[] = {
    filledBox(315, 330, 330, 375),
    line(315, 330, 345, 330),
    line(315, 353, 345, 353),
    line(315, 375, 345, 375),
};
constexpr Stroke kN[] = {
    filledBox(360, 330, 375, 375),
    line(375, 330, 400, 375),
    line(400, 375, 400, 330),
};
constexpr Stroke kT[] = {
    filledBox(427, 329, 442, 374),   line(414, 329, 455, 329), line(414, 329, 414, 334),
    arc(421, 337, 7, kUp, 3.14159f), fill(416, 330),           line(455, 329, 455, 334),
    arc(448, 337, 7, 0, kUp),        fill(453, 330),
};
constexpr Stroke kS2[] = {
    arc(485, 338, 15, 0.5236f, kDown, 0.75f),
    arc(485, 361, 15, 3.6652f, kUp, 0.75f),
    line(483, 327, 483, 349),
    fill(480, 340),
    line(490, 350, 490, 371),
    fill(493, 360),
};

constexpr StrokeRange kNoRepair{0, 0, 0};

}  // namespace

// {1, 3, 1} redraws the arc of the P, {6, 0, 3} the whole N. In the last entry stroke 2 is lifted
// by (14, -10), the others by (15, -10).
const LetterBall kLetterBalls[8] = {
    {130, 360, -1, -1, kP, 0, 0, -1, 0, 0, kNoRepair},
    {180, 360, -0.005f, -2.1f, kR, 0, -15, -1, 0, 0, {1, 3, 1}},
    {230, 360, -0.005f, -2.4f, kE1, 0, -15, -1, 0, 0, {2, 3, 1}},
    {280, 360, -0.0025f, -2.7f, kS1, 0, -20, -1, 0, 0, kNoRepair},
    {330, 360, 0.0025f, -2.7f, kE2, 0, -18, -1, 0, 0, kNoRepair},
    {380, 360, 0.005f, -2.4f, kN, 0, -18, -1, 0, 0, kNoRepair},
    {430, 360, 0.5f, -2.1f, kT, 0, -12, -1, 0, 0, {6, 0, 3}},
    {480, 360, 2, -2, kS2, 15, -10, 2, 14, -10, kNoRepair},
};

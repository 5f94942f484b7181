/*
 * Walks a turtle around each rosette and draws a circle at every stop, with one running counter
 * choosing the attribute and ending each figure.
 */
#include "parts/opening/rosettes_logo/rosettes.h"

#include "display/draw.h"
#include "display/numeric.h"
#include "parts/opening/rosette_step.h"

namespace {
constexpr float kStartHeading = 90;  // radians, not degrees: the figure depends on it
constexpr float kCircleRadius = 40;
constexpr float kAdvance = 40;
}  // namespace

RosetteCircle nextRosetteCircle(RosetteState& state, const Rosette& rosette) {
    ++state.counter;
    // The circle is taken before the turtle moves, so a rosette's first circle lies exactly on its
    // start point.
    const RosetteCircle circle{numeric::roundInt(state.x), numeric::roundInt(state.y),
                               state.counter % 16 == 0 ? rosette.bright : rosette.dark};
    turnAndAdvance(state.x, state.y, state.heading, kAdvance);
    return circle;
}

void drawRosettes() {
    // Declared outside the loop because the end values 200, 400 and 600 are cumulative; the second
    // rosette's first bright circle is number 208, its eighth.
    RosetteState state{};
    for (const Rosette& rosette : kRosettes) {
        state.x = rosette.start_x;
        state.y = rosette.start_y;
        state.heading = kStartHeading;
        do {
            const RosetteCircle c = nextRosetteCircle(state, rosette);
            drawCircle(c.x, c.y, kCircleRadius, c.attribute);
        } while (state.counter != rosette.last_circle);
        pauseSeconds(0.5f);
    }
}

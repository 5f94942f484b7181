#include "parts/middle/checkerboards/checker_transition.h"

#include <algorithm>

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "stage/countdown_timer.h"

using numeric::roundInt;

namespace {

constexpr int kFadeColour = 91;

// Colour 91 between DacPalette entry `base` (level 0) and white (level 63).
void writeTowardsWhite(int base, int level) {
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const int p = DacPalette(base, i + 1);
        rgb[i] = roundInt(p + level * (63 - p) / 63.0);
    }
    writeDacEntry(kFadeColour, rgb[0], rgb[1], rgb[2]);
}

int fadeLevel(int ms) { return std::min<int>(roundInt(ms / 15.625), 63); }

}  // namespace

void checkerTransition() {
    fillBox(213, 0, 319, 199, kFadeColour);

    // Each step depends only on the time read, so repeated reads pass in one go.
    CountdownTimer::set(1, 1000);
    CountdownTimer::pollRounds(1, [](std::uint16_t t) {
        const int level = fadeLevel(1000 - t);
        writeTowardsWhite(kFadeColour, level);
        return level != 63;
    });

    CountdownTimer::set(1, 1000);
    CountdownTimer::pollRounds(1, [](std::uint16_t t) {
        const int column = roundInt(t * 213 / 1000.0);
        fillBox(column, 0, column, 199, kFadeColour);
        return column != 0;
    });

    // Columns past 319 clip away.
    CountdownTimer::set(1, 1000);
    CountdownTimer::pollRounds(1, [](std::uint16_t t) {
        const int column = roundInt(t * 288 / 1000.0 + 51);
        fillBox(column, 0, column, 199, 0);
        return column > 51;
    });

    // The strip's final colour, entry 199 of the last picture loaded; colour
    // 91 keeps it for the rest of the part.
    CountdownTimer::set(1, 1000);
    CountdownTimer::pollRounds(1, [](std::uint16_t t) {
        const int level = fadeLevel(t);
        writeTowardsWhite(199, level);
        return level != 0;
    });
}

#include "parts/middle/checker_transition.h"

#include <algorithm>

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "driver/countdown_timer.h"

using numeric::roundInt;

namespace {

constexpr int kFadeColour = 91;

// Colour 91 between DacPalette entry `base` (level 0) and white (level 63).
void writeTowardsWhite(int base, int level) {
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const float p = DacPalette(base, i + 1);
        rgb[i] = roundInt(p + float(level) * (63.0f - p) / 63.0f);
    }
    writeDacEntry(kFadeColour, rgb[0], rgb[1], rgb[2]);
}

int fadeLevel(float ms) { return std::min<int>(roundInt(ms / 15.625f), 63); }

}  // namespace

void checkerTransition() {
    fillBox(213, 0, 319, 199, kFadeColour);

    CountdownTimer::set(1, 1000);
    int level = 0;
    do {
        level = fadeLevel(float(1000 - CountdownTimer::read(1)));
        writeTowardsWhite(kFadeColour, level);
    } while (level != 63);

    CountdownTimer::set(1, 1000);
    int column = 0;
    do {
        column = roundInt(float(CountdownTimer::read(1)) * 213.0f / 1000.0f);
        fillBox(column, 0, column, 199, kFadeColour);
    } while (column != 0);

    // Columns past 319 clip away.
    CountdownTimer::set(1, 1000);
    do {
        column = roundInt(float(CountdownTimer::read(1)) * 288.0f / 1000.0f + 51.0f);
        fillBox(column, 0, column, 199, 0);
    } while (column > 51);

    // The strip's final colour, entry 199 of the last picture loaded; colour
    // 91 keeps it for the rest of the part.
    CountdownTimer::set(1, 1000);
    do {
        level = fadeLevel(float(CountdownTimer::read(1)));
        writeTowardsWhite(199, level);
    } while (level != 0);
}

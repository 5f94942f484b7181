/*
 * Fills a small box in ScreenTarget and outlines it, the time left choosing between a reduced copy
 * of the picture already there and random colours. The scene must be drawn first, since the copy
 * reads its pixels from the same page.
 */
#include "parts/late/sphere_monitor.h"

#include <cmath>

#include "display/draw.h"
#include "display/numeric.h"
#include "display/page.h"

namespace {

constexpr int kLeft = 235, kTop = 145, kWidth = 80, kHeight = 50;

std::uint32_t offsetOf(int x, int y) {
    return std::uint32_t(y * 320 + x);
}

// The copies work in place: a source pixel inside the box may already hold
// what this pass wrote, which repeats the box's own corner inside it.
void copyShrunk(std::uint16_t t2, bool rolling) {
    for (int y = 0; y < kHeight; ++y) {
        int row = y;
        // At t2 = 27990, row 5 lands on (5 + 2799) % 50 = 4; as t2 falls, the picture climbs one
        // row per 10 ms and wraps.
        if (rolling) row = numeric::roundInt(y + double(float(t2) / 10)) % kHeight;
        for (int x = 0; x < kWidth; ++x) {
            ScreenTarget.poke(offsetOf(kLeft + x, kTop + row),
                              ScreenTarget.peek(offsetOf(4 * x, 4 * y)));
        }
    }
}

void fillNoise() {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // With rnd() from 0 to just under 1, this gives colours 16 to 30.
            const int colour = numeric::floorInt(double(rnd()) * 15) + 16;
            ScreenTarget.poke(offsetOf(kLeft + x, kTop + y), std::uint8_t(colour));
        }
    }
}

}  // namespace

void drawMonitor(std::uint16_t t2) {
    if (t2 >= kMonitorRollsBelow) {
        copyShrunk(t2, false);
    } else if (t2 >= kMonitorNoiseBelow) {
        copyShrunk(t2, true);
    } else {
        fillNoise();
    }
    ScreenTarget.chargePokes();
    // These are 315 and 195, one past the filled box, while the left and top lines run over its
    // first column and row.
    const int right = kLeft + kWidth, bottom = kTop + kHeight;
    pageLine(kLeft, kTop, kLeft, bottom, 1);
    pageLine(kLeft, kTop, right, kTop, 1);
    pageLine(right, kTop, right, bottom, 1);
    pageLine(kLeft, bottom, right, bottom, 1);
}

#include "parts/late/sphere_finale/sphere_monitor.h"

#include <cmath>

#include "display/draw.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/random_skip.h"

namespace {

constexpr int kLeft = 235, kTop = 145, kWidth = 80, kHeight = 50;

// The box's pixels go through a local pointer, in the order of single pokes,
// and are counted once (ScreenTargetRef::countPokes).
std::uint8_t* targetAt(int x, int y) {
    return ScreenTarget.block().data() + y * 320 + x;
}

// The copies work in place: a source pixel inside the box may already hold
// what this pass wrote, which repeats the box's own corner inside it.
void copyShrunk(std::uint16_t t2, bool rolling) {
    for (int y = 0; y < kHeight; ++y) {
        int row = y;
        if (rolling) row = numeric::roundInt(y + t2 / 10.0) % kHeight;
        std::uint8_t* const to = targetAt(kLeft, kTop + row);
        const std::uint8_t* const from = targetAt(0, 4 * y);
        for (int x = 0; x < kWidth; ++x) to[x] = from[4 * x];
    }
    ScreenTarget.countPokes(kWidth * kHeight);
}

void fillNoise() {
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* const to = targetAt(kLeft, kTop + y);
        for (int x = 0; x < kWidth; ++x) {
            to[x] = std::uint8_t(numeric::floorInt(double(rnd()) * 15) + 16);
        }
    }
    ScreenTarget.countPokes(kWidth * kHeight);
}

}  // namespace

void drawMonitor(std::uint16_t t2, bool drawn) {
    if (!drawn) {
        if (t2 < kMonitorNoiseBelow) skipRandom(kWidth * kHeight);  // the noise's
        ScreenTarget.countPokes(kWidth * kHeight);
    } else if (t2 >= kMonitorRollsBelow) {
        copyShrunk(t2, false);
    } else if (t2 >= kMonitorNoiseBelow) {
        copyShrunk(t2, true);
    } else {
        fillNoise();
    }
    ScreenTarget.chargePokes();
    const int right = kLeft + kWidth, bottom = kTop + kHeight;
    pageLine(kLeft, kTop, kLeft, bottom, 1, drawn);
    pageLine(kLeft, kTop, right, kTop, 1, drawn);
    pageLine(right, kTop, right, bottom, 1, drawn);
    pageLine(kLeft, bottom, right, bottom, 1, drawn);
}

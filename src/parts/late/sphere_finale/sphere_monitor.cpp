#include "parts/late/sphere_finale/sphere_monitor.h"

#include <cmath>

#include "display/draw.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/random_skip.h"

namespace {

constexpr int kLeft = 235, kTop = 145, kWidth = 80, kHeight = 50;

// The box's pixels go through a local pointer, in the order of single pokes,
// and are counted once (ScreenTargetRef::countPokes). In a frame that is not
// drawn there is no pointer; the noise still takes its random numbers.
void fillPicture(std::uint16_t t2) {
    ScreenTarget.countPokes(kWidth * kHeight);
    std::uint8_t* const target = ScreenTarget.pixelsToWrite();
    if (!target) {
        if (t2 < kMonitorNoiseBelow) skipRandom(kWidth * kHeight);
        return;
    }
    auto at = [target](int x, int y) { return target + y * 320 + x; };
    if (t2 < kMonitorNoiseBelow) {
        for (int y = 0; y < kHeight; ++y) {
            std::uint8_t* const to = at(kLeft, kTop + y);
            for (int x = 0; x < kWidth; ++x) to[x] = std::uint8_t(numeric::floorInt(double(rnd()) * 15) + 16);
        }
        return;
    }
    // The frame shrunk, steady, then rolling. The copies work in place: a
    // source pixel inside the box may already hold what this pass wrote,
    // which repeats the box's own corner inside it.
    const bool rolling = t2 < kMonitorRollsBelow;
    for (int y = 0; y < kHeight; ++y) {
        int row = y;
        if (rolling) row = numeric::roundInt(y + t2 / 10.0) % kHeight;
        std::uint8_t* const to = at(kLeft, kTop + row);
        const std::uint8_t* const from = at(0, 4 * y);
        for (int x = 0; x < kWidth; ++x) to[x] = from[4 * x];
    }
}

}  // namespace

void drawMonitor(std::uint16_t t2) {
    fillPicture(t2);
    ScreenTarget.chargePokes();
    const int right = kLeft + kWidth, bottom = kTop + kHeight;
    pageLine(kLeft, kTop, kLeft, bottom, 1);
    pageLine(kLeft, kTop, right, kTop, 1);
    pageLine(right, kTop, right, bottom, 1);
    pageLine(kLeft, bottom, right, bottom, 1);
}

#include "parts/late/line_fan.h"

#include <cmath>

#include "display/display.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/trigonometry.h"
#include "driver/countdown_timer.h"
#include "driver/show_driver.h"

using numeric::roundInt;

const std::array<FanPhase, 3> FanPhases = {{
    {27000, {50, 30, 30}, {FanRamp::Rising, FanRamp::Zero, FanRamp::Falling},
     [](float a) { return numeric::atan(a); }},
    {22000, {30, 50, 30}, {FanRamp::Falling, FanRamp::Rising, FanRamp::Zero},
     [](float a) { return numeric::tan(a); }},
    {17000, {30, 30, 50}, {FanRamp::Zero, FanRamp::Rising, FanRamp::Falling},
     [](float a) { return numeric::sin(a); }},
}};

namespace {

int rampComponent(FanRamp ramp, int k) {
    switch (ramp) {
        case FanRamp::Rising: return k;
        case FanRamp::Falling: return 95 - k;
        case FanRamp::Zero: break;
    }
    return 0;
}

}  // namespace

void writeFanFieldColour(const FanPhase& phase) {
    writeDacEntry(1, phase.field[0], phase.field[1], phase.field[2]);
}

void writeFanRamp(const FanPhase& phase) {
    for (int k = 32; k <= 63; ++k) {
        writeDacEntry(k, rampComponent(phase.ramp[0], k), rampComponent(phase.ramp[1], k),
                      rampComponent(phase.ramp[2], k));
    }
}

void drawFanFrame(std::int16_t t, float (*wander)(float a)) {
    // One turn (6.28 radians) every 3768 ms.
    const float p = float(32767 - t % 3768) / 600;
    blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
    // a is a single-precision sum of 0.04 steps: 79 lines, a = 0 to about 3.12.
    for (float a = 0; a <= 3.14f; a += 0.04f) {
        const float c = 80 * numeric::cos(p + a);
        const float s = 80 * numeric::sin(p + a);
        const float w = wander(a) * numeric::sin(p) * 50;
        pageLine(roundInt(160 - c + w), roundInt(100 + s + w), roundInt(160 + c + w),
                 roundInt(100 - s + w), roundInt(10 * a + 32));
    }
    blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
}

void runFanPhase(const FanPhase& phase) {
    std::int16_t t = 0;
    do {
        t = std::int16_t(CountdownTimer::read(1));
        drawFanFrame(t, phase.wander);
    } while (t >= phase.until);
}

/*
 * Turns a fan of lines about a moving centre, in phases timed by countdown channel 1. runFanPhase
 * has fanLines work out once what stays fixed for the phase, then drawFanFrame adds the part that
 * depends on the time, drawing over a copy of BackPage in WorkPage before showing it. The phases
 * share one clock, so FanPhases is ordered by falling time limits.
 */
#include "parts/late/line_fan/line_fan.h"

#include <cmath>

#include "display/display.h"
#include "display/frame_scope.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/trigonometry.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

using numeric::roundInt;

const std::array<FanPhase, 3> FanPhases = {{
    {27000, {50, 30, 30}, {FanRamp::Rising, FanRamp::Zero, FanRamp::Falling},
     [](double a) { return numeric::atan(a); }},
    {22000, {30, 50, 30}, {FanRamp::Falling, FanRamp::Rising, FanRamp::Zero},
     [](double a) { return numeric::tan(a); }},
    {17000, {30, 30, 50}, {FanRamp::Zero, FanRamp::Rising, FanRamp::Falling},
     [](double a) { return numeric::sin(a); }},
}};

namespace {

// Falling mirrors Rising within 32..63: k = 32 gives 63 and k = 63 gives 32.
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

// The range must cover the colours fanLines hands out: 10 * a + 32 runs from 32 at a = 0 to 63 at
// a = 3.12.
void writeFanRamp(const FanPhase& phase) {
    for (int k = 32; k <= 63; ++k) {
        writeDacEntry(k, rampComponent(phase.ramp[0], k), rampComponent(phase.ramp[1], k),
                      rampComponent(phase.ramp[2], k));
    }
}

// FanLines has room for 80 lines and nothing here checks it, so a smaller step or a larger end
// angle needs a larger array. A step of 0.03 would already give over 100 lines.
FanLines fanLines(double (*wander)(double a)) {
    FanLines lines;
    for (float a = 0; a <= 3.14; a = float(a + 0.04)) {
        lines.line[std::size_t(lines.count++)] = {a, wander(a), roundInt(10 * a + 32)};
    }
    return lines;
}

// As t falls, p grows; when t % 3768 wraps from 0 to 3767, p drops by almost exactly one full
// turn, so the fan moves on without a visible jump.
void drawFanFrame(std::int16_t t, const FanLines& lines) {
    // One turn (6.28 radians) every 3768 ms.
    const float p = float((32767 - t % 3768) / 600.0);
    const double sin_p = numeric::sin(double(p));
    blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
    for (int i = 0; i < lines.count; ++i) {
        const FanLine& line = lines.line[std::size_t(i)];
        const float c = float(80 * numeric::cos(double(p) + line.a));
        const float s = float(80 * numeric::sin(double(p) + line.a));
        // The shift is the same in x and y. In the tan phase a = 1.56 gives a wander of about 93,
        // so w can pass 4600 and pageLine receives ends far off the page, though still within 16
        // bits.
        const float w = float(line.wander * sin_p * 50);
        const std::int16_t x1 = roundInt(160 - c + w), y1 = roundInt(100 + s + w);
        const std::int16_t x2 = roundInt(160 + c + w), y2 = roundInt(100 - s + w);
        pageLine(x1, y1, x2, y2, line.colour);
    }
    blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
}

// The frame scope and the loop test the same condition, so the scope is given true exactly when
// another frame follows.
void runFanPhase(const FanPhase& phase) {
    const FanLines lines = fanLines(phase.wander);
    std::int16_t t = 0;
    do {
        t = std::int16_t(CountdownTimer::read(1));
        // The next frame copies all of BackPage into WorkPage and all of
        // WorkPage to the screen; this one writes only those two.
        FrameScope frame(t >= phase.until);
        drawFanFrame(t, lines);
    } while (t >= phase.until);
}

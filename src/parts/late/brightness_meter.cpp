#include "parts/late/brightness_meter.h"

#include "display/display.h"
#include "display/draw.h"
#include "display/frame_scope.h"
#include "display/numeric.h"
#include "stage/countdown_timer.h"

void BrightnessMeter::draw(int level) {
    const int filled = level / 4;
    for (int i = 1; i <= kSlots; ++i) fillBox(8 * i + 75, 175, 8 * i + 80, 190, i <= filled ? 1 : 0);
}

void meterFade(std::uint16_t durationMs, float divisor, int stopBelow) {
    CountdownTimer::set(1, durationMs);
    // Each step depends only on the time read, so repeated reads pass in one go.
    CountdownTimer::pollRounds(1, [divisor, stopBelow](std::uint16_t t) {
        const int level = numeric::roundInt(t / double(divisor));
        // The next frame draws every slot again.
        const bool another_follows = level >= stopBelow;
        FrameScope frame(another_follows);
        writeDacScaled(2, 255, level);
        BrightnessMeter::draw(level);
        return another_follows;
    });
}

#include "parts/late/brightness_meter.h"

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "display/unseen_frame.h"
#include "stage/countdown_timer.h"

void BrightnessMeter::draw(int level) {
    const int filled = level / 4;
    for (int i = 1; i <= kSlots; ++i) fillBox(8 * i + 75, 175, 8 * i + 80, 190, i <= filled ? 1 : 0);
}

void BrightnessMeter::charge() {
    FillBoxBatch boxes;
    for (int i = 1; i <= kSlots; ++i) boxes.chargeBox(8 * i + 75, 175, 8 * i + 80, 190);
    boxes.flush();
}

void meterFade(std::uint16_t durationMs, float divisor, int stopBelow) {
    CountdownTimer::set(1, durationMs);
    // Each step depends only on the time read, so repeated reads pass in one go.
    CountdownTimer::pollRounds(1, [divisor, stopBelow](std::uint16_t t) {
        const int level = numeric::roundInt(t / double(divisor));
        writeDacScaled(2, 255, level);
        // A frame nobody sees leaves the meter undrawn when another certainly
        // follows, as it does when the level read is not below stopBelow: the
        // next frame draws every slot again, and nothing reads the screen
        // between. The slots are charged as when drawn; the DAC is written.
        const bool another_follows = level >= stopBelow;
        if (another_follows && frameUnseen()) {
            BrightnessMeter::charge();
        } else {
            BrightnessMeter::draw(level);
        }
        return another_follows;
    });
}

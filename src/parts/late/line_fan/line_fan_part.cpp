/*
 * Runs the fan from start to end: backdrop, countdown, the phases in table order, then release of
 * the picture.
 */
#include "parts/late/line_fan/line_fan_part.h"

#include "display/pcx.h"
#include "parts/late/line_fan/fan_backdrop.h"
#include "parts/late/line_fan/line_fan.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

void lineFanPart() {
    paintFanBackdrop();
    // Started after the backdrop is painted, so loading takes nothing from the first phase's 32767
    // - 27000 = 5767 ms.
    CountdownTimer::set(1, 32767);
    for (std::size_t i = 0; i < FanPhases.size(); ++i) {
        // paintFanBackdrop has already written the colours of phase 0.
        if (i > 0) {
            writeFanFieldColour(FanPhases[i]);
            writeFanRamp(FanPhases[i]);
        }
        runFanPhase(FanPhases[i]);
    }
    releasePicture(PictureA);
}

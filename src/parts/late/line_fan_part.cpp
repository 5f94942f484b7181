#include "parts/late/line_fan_part.h"

#include "display/pcx.h"
#include "driver/countdown_timer.h"
#include "driver/show_driver.h"
#include "parts/late/fan_backdrop.h"
#include "parts/late/line_fan.h"

void lineFanPart() {
    paintFanBackdrop();
    CountdownTimer::set(1, 32767);
    for (std::size_t i = 0; i < FanPhases.size(); ++i) {
        if (i > 0) {
            writeFanFieldColour(FanPhases[i]);
            writeFanRamp(FanPhases[i]);
        }
        runFanPhase(FanPhases[i]);
    }
    releasePicture(PictureA);
}

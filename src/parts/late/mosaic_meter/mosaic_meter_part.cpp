/*
 * Runs the part off one countdown on channel 1, set once and left running through the wave,
 * between loading the pictures and saving the dimmed screen to BackPage.
 */
#include "parts/late/mosaic_meter/mosaic_meter_part.h"

#include "display/display.h"
#include "display/page.h"
#include "display/pcx.h"
#include "parts/late/brightness_meter.h"
#include "parts/late/meter_picture.h"
#include "parts/late/mosaic_meter/mosaic_wave.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

void mosaicMeterPart() {
    loadPcx256("DOROR2.PCX", PictureA);
    writeDacRange(0, 255);
    CountdownTimer::set(1, 32767);
    showMeterPicture();
    // The still picture holds for 32767 - 31700 = 1067 ms; the wave counts its phase up from this
    // same 31700.
    CountdownTimer::waitBelow(1, 31700);
    runMosaicWave();

    showMeterPicture();
    // The fade dims the stamp picture's palette; the DAC keeps the mosaic's.
    loadPcx256("BRIGHT.PCX", PictureB);
    stampMeterPicture();
    meterFade(3000, 47.6f, 30);
    showMeterPicture();
    blockCopy(screenAt(0), BackPage.at(0), 64000, 0);
}

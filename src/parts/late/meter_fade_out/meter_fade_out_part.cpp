#include "parts/late/meter_fade_out/meter_fade_out_part.h"

#include "display/display.h"
#include "display/pcx.h"
#include "parts/late/brightness_meter.h"
#include "parts/late/meter_picture.h"
#include "parts/late/outline_tables.h"
#include "stage/show_state.h"

namespace {

// Entered through the morph's part code, the mosaic never loaded its pictures:
// the morph's last frame stays on the screen and the fade dims its grey ramp,
// with the meter in white.
void adoptMorphColours() {
    for (int k = 0; k <= 63; ++k) {
        for (int i = 1; i <= 3; ++i) DacPalette(k, i) = std::int16_t(k);
    }
    for (int i = 1; i <= 3; ++i) DacPalette(1, i) = 63;
}

}  // namespace

void meterFadeOutPart() {
    const bool mosaic_ran = pictureLoaded(PictureA);
    if (!mosaic_ran) adoptMorphColours();
    writeDacRange(0, 63);
    if (mosaic_ran) {
        showMeterPicture();
        stampMeterPicture();
    }
    meterFade(2400, 80, 1);
    releaseOutlineTables();
    releasePicture(PictureA);
    releasePicture(PictureB);
}

#include "parts/late/meter_picture.h"

#include "display/page.h"
#include "stage/show_state.h"

void showMeterPicture() { blockCopy(PictureA.row(0), screenAt(0), 64000, 0); }

void stampMeterPicture() {
    ScreenTarget = screenMemory();
    for (int y = 0; y < PictureB.height; ++y) {
        for (int x = 0; x < PictureB.width; ++x) {
            if (PictureB.at(x, y) == 1) pokePixel(80 + x, 130 + y, 1);
        }
    }
}

bool pictureLoaded(const PcxPicture& picture) {
    return picture.width != 1 || picture.height != 1;
}

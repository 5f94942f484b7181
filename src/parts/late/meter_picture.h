#pragma once
// The picture under the brightness meter: "DOROR2.PCX" in PictureA, used as a
// 320 x 200 screen, and the stamp of "BRIGHT.PCX" in PictureB.
#include "display/pcx.h"

// The picture's first 64000 bytes to the screen; a smaller picture is a
// run-time error.
void showMeterPicture();

// Every pixel of value 1 in PictureB becomes screen pixel (80 + x, 130 + y) of
// colour 1; other values are skipped.
void stampMeterPicture();

// Whether a slot holds a loaded picture rather than the empty 1 x 1 one.
bool pictureLoaded(const PcxPicture& picture);

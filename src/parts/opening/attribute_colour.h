#pragma once
// Shows a 640 x 480 attribute in the colour (r, g, b), components 0..63.
#include "display/display.h"

inline void setAttributeRgb(int attribute, int r, int g, int b) {
    setAttributeColour(attribute, r + 256 * g + 65536 * b);
}

#pragma once
// From painted colours to palette indices: ordered dithering that mixes only
// the nearest entries of the allowed set (pattern dithering after Knoll), so
// flat areas stay flat and gradients get a regular 8 x 8 pattern.
#include "canvas.h"
#include "indexed_image.h"

namespace paint {

// Threshold of the 8 x 8 ordered-dither matrix at (x, y), in [0, 1).
float bayer8(int x, int y);

struct DitherOptions {
    int candidates = 8;       // entries mixed per pixel; 1 maps to the nearest entry
    float errorGain = 0.85f;  // how far the mix may reach past the nearest entry
};

// Pixels where `opaque` is given and below 0.5 become index 0.
IndexedImage quantize(const Canvas& canvas, const Palette& palette, const ColourSet& allowed,
                      const DitherOptions& options = {}, const Mask* opaque = nullptr);

}  // namespace paint

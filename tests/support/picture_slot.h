#pragma once
// Fills a picture slot as a loader would leave it, without a file: a test
// pattern straight into the pixels.
#include <cstddef>

#include "display/pcx.h"

namespace testing_support {

// `width` x `height` as reported, every pixel pixel(x, y); `spare` 1 adds the
// 16-colour loader's spare row and column (also drawn from `pixel`).
template <typename Pixel>
void fillPicture(PcxPicture& picture, int width, int height, Pixel pixel, int spare = 0) {
    const int stride = width + spare, rows = height + spare;
    picture.width = std::int16_t(width);
    picture.height = std::int16_t(height);
    picture.stride = std::uint16_t(stride);
    picture.pixels.reset(std::size_t(stride) * std::size_t(rows));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < stride; ++x) picture.pixels[std::size_t(y) * stride + x] = pixel(x, y);
    }
}

}  // namespace testing_support

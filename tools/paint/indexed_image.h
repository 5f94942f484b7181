#pragma once
// A finished picture: one palette index per pixel and the palette it is shown with.
#include <cstdint>
#include <vector>

#include "palette.h"

namespace paint {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // pixel (x, y) at y * width + x
    Palette palette{};

    IndexedImage() = default;
    IndexedImage(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h, 0) {}

    std::uint8_t& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

}  // namespace paint

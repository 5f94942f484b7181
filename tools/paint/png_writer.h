#pragma once
// 8-bit RGB images for reviewing, written as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace paint {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes per pixel, row-major

    RgbImage() = default;
    RgbImage(int w, int h, std::uint8_t r = 0, std::uint8_t g = 0, std::uint8_t b = 0);

    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void blend(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, float k);
    void fillRect(int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b);
};

// Throws on failure.
void writePng(const std::string& path, const RgbImage& image);
// Rows of 8-bit R, G, B, A; throws on failure.
void writePngRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace paint

/*
 * Holds a small RGB drawing surface and writes RGB or RGBA pixels to PNG files through libpng.
 * Drawing clips to the image, and both writers pass a row-major buffer to one shared routine that
 * turns libpng errors into exceptions.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace paint {

RgbImage::RgbImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    : width(w), height(h), rgb(std::size_t(w) * h * 3) {
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = r, rgb[i + 1] = g, rgb[i + 2] = b;
}

void RgbImage::set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
    p[0] = r, p[1] = g, p[2] = b;
}

void RgbImage::blend(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, float k) {
    if (x < 0 || y < 0 || x >= width || y >= height || k <= 0) return;
    std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
    auto mixByte = [k](std::uint8_t from, std::uint8_t to) {
        return std::uint8_t(float(from) + (float(to) - float(from)) * (k > 1 ? 1 : k) + 0.5f);
    };
    p[0] = mixByte(p[0], r), p[1] = mixByte(p[1], g), p[2] = mixByte(p[2], b);
}

// Both corners are inclusive; a rectangle with its corners reversed draws nothing.
void RgbImage::fillRect(int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g,
                        std::uint8_t b) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) set(x, y, r, g, b);
}

namespace {

void writeRows(const std::string& path, int width, int height, int colourType, int channels,
               const std::uint8_t* pixels) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot create " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back here with a nonzero result, so a failure further
    // down ends in this cleanup. The null tests come first because png_jmpbuf needs a live struct.
    // Keep objects with destructors out of the code below, as the jump would skip them.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("cannot write " + path);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<std::uint8_t*>(pixels + std::size_t(y) * width * channels));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at close, so a full disk can first show up here.
    if (std::fclose(file) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void writePng(const std::string& path, const RgbImage& image) {
    writeRows(path, image.width, image.height, PNG_COLOR_TYPE_RGB, 3, image.rgb.data());
}

void writePngRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Rows are read through a bare pointer, so a short buffer would be read past its end.
    if (rgba.size() != std::size_t(width) * height * 4) throw std::runtime_error("bad image for " + path);
    writeRows(path, width, height, PNG_COLOR_TYPE_RGBA, 4, rgba.data());
}

}  // namespace paint

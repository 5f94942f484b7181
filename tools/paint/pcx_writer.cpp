/*
 * Packs an indexed image into the bytes of a PCX file in memory. Both encoders check the width,
 * build the header and append run-length coded lines from top to bottom. The 256-colour form puts
 * its palette behind the pixels; the 16-colour form patches it into the finished header and splits
 * every line into four bit planes.
 */
#include "pcx_writer.h"

#include <array>
#include <stdexcept>

namespace paint {
namespace {

constexpr int kHeaderSize = 128;

// Stores the low 16 bits with the low byte first, so 319 becomes 3F 01.
void put16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
    out[at] = std::uint8_t(value & 0xFF);
    out[at + 1] = std::uint8_t((value >> 8) & 0xFF);
}

std::vector<std::uint8_t> header(const IndexedImage& image, int bitsPerPixel, int planes,
                                 int bytesPerLine) {
    std::vector<std::uint8_t> out(kHeaderSize, 0);
    out[0] = 0x0A;  // manufacturer
    out[1] = 5;     // version 3.0 and later, with a 256-colour palette where present
    out[2] = 1;     // run-length encoding
    out[3] = std::uint8_t(bitsPerPixel);
    // PCX stores the last column and row, not the size, hence the minus one.
    put16(out, 8, image.width - 1);
    put16(out, 10, image.height - 1);
    put16(out, 12, 72);  // resolution in dots per inch
    put16(out, 14, 72);
    out[65] = std::uint8_t(planes);
    put16(out, 66, bytesPerLine);
    put16(out, 68, 1);  // colour palette
    return out;
}

// One scan line, never running into the next. Every value above 191 goes out
// as a counted run, so no literal byte can be mistaken for a count.
void encodeLine(std::vector<std::uint8_t>& out, const std::uint8_t* line, int length) {
    int x = 0;
    while (x < length) {
        std::uint8_t value = line[x];
        int run = 1;
        while (x + run < length && run < 63 && line[x + run] == value) ++run;
        // The top two bits mark a count and leave six for its value, which is why a run ends at
        // 63. Three bytes of 05 become C3 05, and a lone C8 becomes C1 C8.
        if (run > 1 || value >= 0xC0) out.push_back(std::uint8_t(0xC0 | run));
        out.push_back(value);
        x += run;
    }
}

}  // namespace

std::vector<std::uint8_t> encodePcx256(const IndexedImage& image) {
    if (image.width % 2 != 0) throw std::invalid_argument("256-colour PCX width must be even");
    std::vector<std::uint8_t> out = header(image, 8, 1, image.width);
    for (int y = 0; y < image.height; ++y)
        encodeLine(out, &image.pixels[std::size_t(y) * image.width], image.width);
    // Readers look for this marker 769 bytes before the end, so nothing may follow the palette.
    out.push_back(0x0C);
    for (const Rgb6& c : image.palette) {
        out.push_back(to8bit(c.r));
        out.push_back(to8bit(c.g));
        out.push_back(to8bit(c.b));
    }
    return out;
}

std::vector<std::uint8_t> encodePcx16(const IndexedImage& image) {
    if (image.width % 16 != 0)
        throw std::invalid_argument("16-colour PCX width must be a multiple of 16");
    const int bytesPerLine = image.width / 8;
    std::vector<std::uint8_t> out = header(image, 1, 4, bytesPerLine);
    for (int i = 0; i < 16; ++i) {
        out[16 + 3 * i] = to8bit(image.palette[i].r);
        out[17 + 3 * i] = to8bit(image.palette[i].g);
        out[18 + 3 * i] = to8bit(image.palette[i].b);
    }
    std::vector<std::uint8_t> plane(bytesPerLine);
    for (int y = 0; y < image.height; ++y) {
        for (int p = 0; p < 4; ++p) {
            std::fill(plane.begin(), plane.end(), 0);
            for (int x = 0; x < image.width; ++x) {
                std::uint8_t v = image.at(x, y);
                if (v > 15) throw std::invalid_argument("16-colour PCX pixel above 15");
                // The leftmost pixel takes the top bit. A value of 5 at x = 10 sets 0x20 in byte 1
                // of planes 0 and 2.
                if (v & (1 << p)) plane[x / 8] |= std::uint8_t(0x80 >> (x % 8));
            }
            encodeLine(out, plane.data(), bytesPerLine);
        }
    }
    return out;
}

}  // namespace paint

#pragma once
// A small glyph sheet for the text tests: 16-colour PCX files and a sheet
// whose every glyph pixel tells which character, row and column it came from.
#include <cstdint>
#include <vector>

#include "support/pcx_fixture.h"

namespace testing_support {

// A 16-colour picture in four bit planes; pixels are colour numbers 0..15.
inline std::vector<std::uint8_t> pcx16(int width, int height, const std::vector<std::uint8_t>& pixels,
                                       const std::uint8_t (&palette48)[48]) {
    PcxHeaderFields f;
    f.xmax = std::int16_t(width - 1);
    f.ymax = std::int16_t(height - 1);
    const int line = (width + 7) / 8;
    f.bytes_per_line = std::int16_t(line);
    f.planes = 4;
    f.bits_per_pixel = 1;
    for (int i = 0; i < 48; ++i) f.palette16[i] = palette48[i];
    std::vector<std::uint8_t> planes;
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < 4; ++plane) {
            for (int j = 0; j < line; ++j) {
                std::uint8_t byte = 0;
                for (int b = 0; b < 8; ++b) {
                    const int x = 8 * j + b;
                    if (x < width && (pixels[std::size_t(y * width + x)] >> plane & 1)) {
                        byte |= std::uint8_t(0x80 >> b);
                    }
                }
                planes.push_back(byte);
            }
        }
    }
    std::vector<std::uint8_t> file = pcxHeader(f);
    const auto body = rleEncode(planes);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline constexpr int kSheetWidth = 312;
inline constexpr int kSheetHeight = 48;

// Pixel (c, r) of the glyph of character code `code`: at most one 0 per glyph
// column, so every glyph column shows; cell borders are 15.
inline std::uint8_t glyphPixel(int code, int c, int r) {
    return std::uint8_t((code - 32 + r + c) % 16);
}

// Codes 32..135 in 26 cells a row, each cell's first row and column 15.
inline std::vector<std::uint8_t> glyphSheetPixels() {
    std::vector<std::uint8_t> pixels(std::size_t(kSheetWidth * kSheetHeight), 15);
    for (int k = 0; k < 104; ++k) {
        for (int r = 0; r < 11; ++r) {
            for (int c = 0; c < 11; ++c) {
                const int x = 12 * (k % 26) + 1 + c, y = 12 * (k / 26) + 1 + r;
                pixels[std::size_t(y * kSheetWidth + x)] = glyphPixel(k + 32, c, r);
            }
        }
    }
    return pixels;
}

// The sheet as ARTDI012.PCX, with colour n = (4n, 4n, 4n) in the file.
inline void writeGlyphSheet(const std::filesystem::path& dir) {
    std::uint8_t palette[48];
    for (int i = 0; i < 48; ++i) palette[i] = std::uint8_t(4 * (i / 3));
    writeFile(dir / "ARTDI012.PCX", pcx16(kSheetWidth, kSheetHeight, glyphSheetPixels(), palette));
}

}  // namespace testing_support

#pragma once
// Pictures for the greetings ring tests: a glyph sheet with a single marked
// pixel, and a figure picture with a few known pixels and the blink patch; a
// host that looks at none of it.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/machine.h"
#include "support/glyph_sheet_fixture.h"
#include "support/pcx_fixture.h"

namespace greetings_testing {

inline constexpr std::uint8_t kMarker = 7;  // drawn in colour 87

// A sheet in which every pixel is 0 except pixel (0, 0) of the glyph of
// `code`; colour n is (4n, 4n, 4n) in the file.
inline void writeMarkerSheet(const std::filesystem::path& dir, char code = '#') {
    using namespace testing_support;
    std::vector<std::uint8_t> pixels(std::size_t(kSheetWidth * kSheetHeight), 0);
    const int k = code - 32;
    pixels[std::size_t((12 * (k / 26) + 1) * kSheetWidth + 12 * (k % 26) + 1)] = kMarker;
    std::uint8_t palette[48];
    for (int i = 0; i < 48; ++i) palette[i] = std::uint8_t(4 * (i / 3));
    writeFile(dir / "ARTDI012.PCX", pcx16(kSheetWidth, kSheetHeight, pixels, palette));
}

// Figure pixels of the picture: column 104 and row 0 must never show.
struct FigurePixel {
    int x, y;
    std::uint8_t colour;
};
inline constexpr FigurePixel kFigurePixels[] = {
    {105, 1, 7}, {104, 1, 9}, {200, 0, 11}, {319, 89, 12}};
inline constexpr std::uint8_t kPatchColour = 3;

// The figure picture, 320 pixels wide: the figure pixels above, the patch
// x 47..103, y 65..86 in kPatchColour with its corner (47, 65) at 0, the rest
// 0; palette entry c is (c, 63 - c, c / 2) reduced to 0..63.
inline std::vector<std::uint8_t> ringPicture(int width, int height) {
    std::vector<std::uint8_t> pixels(std::size_t(width * height), 0);
    auto put = [&](int x, int y, std::uint8_t v) {
        if (x < width && y < height) pixels[std::size_t(y * width + x)] = v;
    };
    for (int y = 65; y <= 86; ++y)
        for (int x = 47; x <= 103; ++x) put(x, y, kPatchColour);
    put(47, 65, 0);
    for (const FigurePixel& p : kFigurePixels) put(p.x, p.y, p.colour);
    std::vector<std::uint8_t> palette(768);
    for (int c = 0; c < 256; ++c) {
        palette[std::size_t(3 * c)] = std::uint8_t(4 * (c % 64));
        palette[std::size_t(3 * c + 1)] = std::uint8_t(4 * (63 - c % 64));
        palette[std::size_t(3 * c + 2)] = std::uint8_t(4 * (c % 64 / 2));
    }
    return testing_support::pcx256(width, height, pixels, palette);
}

inline void writeRingPicture(const std::filesystem::path& dir, int width = 320, int height = 90) {
    testing_support::writeFile(dir / "ZB3-4.PCX", ringPicture(width, height));
}

// A host that looks at no picture: ring sub-frames go undrawn.
struct NobodyLooks : platform::SyncHook {
    void onSync() override {}
    std::int64_t unseenUntilPs() const override { return std::numeric_limits<std::int64_t>::max(); }
};

}  // namespace greetings_testing

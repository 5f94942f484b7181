#pragma once
// Small stand-ins for the mosaic's pictures, written to a scratch asset folder:
// a 320 x 200 picture with no pixel below 64, and a stamp picture whose pixels
// of value 1 form a checker pattern. Their palettes differ, so a test can tell
// which one reached the DAC.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/machine_fixture.h"
#include "support/pcx_fixture.h"

namespace late_effects {

inline std::uint8_t mosaicPixel(int x, int y) { return std::uint8_t(64 + (7 * x + 3 * y) % 192); }
inline bool stampPixelSet(int x, int y) { return (x + y) % 3 == 0; }

inline constexpr int kStampWidth = 24;
inline constexpr int kStampHeight = 12;

// DAC values of the two palettes.
inline int mosaicPalette(int colour, int component) { return (colour * (component + 1)) % 64; }
inline int stampPalette(int colour, int component) { return (colour * (2 * component + 5) + 9) % 64; }

inline std::vector<std::uint8_t> palette768(int (*dac)(int, int)) {
    std::vector<std::uint8_t> p(768);
    for (int c = 0; c < 256; ++c)
        for (int i = 0; i < 3; ++i) p[std::size_t(3 * c + i)] = std::uint8_t(4 * dac(c, i + 1));
    return p;
}

inline void writeMosaicPicture(const std::filesystem::path& dir, int width = 320, int height = 200) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(mosaicPixel(x, y));
    testing_support::writeFile(dir / "DOROR2.PCX", testing_support::pcx256(width, height, pixels,
                                                                          palette768(mosaicPalette)));
}

inline void writeStampPicture(const std::filesystem::path& dir) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kStampHeight; ++y)
        for (int x = 0; x < kStampWidth; ++x) pixels.push_back(stampPixelSet(x, y) ? 1 : 2 + x % 5);
    testing_support::writeFile(dir / "BRIGHT.PCX", testing_support::pcx256(kStampWidth, kStampHeight,
                                                                          pixels, palette768(stampPalette)));
}

// A started machine that finds its pictures in a scratch folder only.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::startMachine(platform::defaultCostProfile(), dir.path()); }

    testing_support::TempDir dir;
};

}  // namespace late_effects

// The PCX loaders on small files written by the test, and on a file written
// by an independent encoder (ImageMagick).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "display/display.h"
#include "display/pcx.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"
#include "support/pcx_fixture.h"

namespace {

using testing_support::pcx256;
using testing_support::pcxHeader;
using testing_support::PcxHeaderFields;
using testing_support::writeFile;

class PcxLoader : public ::testing::Test {
protected:
    void SetUp() override { testing_support::startMachine(platform::defaultCostProfile(), dir_.path()); }
    void put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        writeFile(dir_.path() / name, bytes);
    }
    std::vector<std::uint8_t> file256(int bytes_per_line, int ymax, std::vector<std::uint8_t> data) {
        PcxHeaderFields f;
        f.xmax = std::int16_t(bytes_per_line - 1);
        f.ymax = std::int16_t(ymax);
        f.bytes_per_line = std::int16_t(bytes_per_line);
        auto file = pcxHeader(f);
        file.insert(file.end(), data.begin(), data.end());
        file.push_back(0x0C);
        for (int i = 0; i < 768; ++i) file.push_back(std::uint8_t(i == 0 ? 255 : i == 1 ? 3 : 128));
        return file;
    }
    testing_support::TempDir dir_;
    PcxPicture picture;
};

TEST_F(PcxLoader, FullScreenPictureHasItsSizeAndPalette) {
    put("A.PCX", pcx256(320, 200, std::vector<std::uint8_t>(64000, 5),
                        std::vector<std::uint8_t>{255, 3, 128}));
    const PcxSize size = loadPcx256("A.PCX", picture);
    EXPECT_EQ(size.height, 200);
    EXPECT_EQ(size.width, 320);
    EXPECT_EQ(picture.stride, 320);
    EXPECT_EQ(picture.pixels.size(), 64000u);
    EXPECT_EQ(picture.at(319, 199), 5);
    EXPECT_EQ(DacPalette(0, 1), 63);
    EXPECT_EQ(DacPalette(0, 2), 0);
    EXPECT_EQ(DacPalette(0, 3), 32);
}

TEST_F(PcxLoader, RunsCrossRowsAndBytesUpTo192AreLiterals) {
    // 3 x 2 picture: a run of 4 crosses from row 0 into row 1; 0xC0 is one pixel of 192.
    put("R.PCX", file256(3, 1, {0x01, 0xC4, 0x07, 0xC0}));
    loadPcx256("R.PCX", picture);
    const std::uint8_t expected[] = {1, 7, 7, 7, 7, 192};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(picture.pixels[i], expected[i]) << i;
}

TEST_F(PcxLoader, RowsAreBytesPerLineLongSoPaddingBecomesColumns) {
    PcxHeaderFields f;
    f.xmax = 2;  // visible width 3, but rows are BytesPerLine = 4 long
    f.ymax = 2;
    f.bytes_per_line = 4;
    auto file = pcxHeader(f);
    file.insert(file.end(), {0xC5, 0x09});
    file.resize(file.size() + 769, 0);  // marker and palette
    put("P.PCX", file);
    const PcxSize size = loadPcx256("P.PCX", picture);
    EXPECT_EQ(size.width, 4);
    EXPECT_EQ(picture.at(3, 0), 9);
    EXPECT_EQ(picture.at(0, 1), 9);
    EXPECT_EQ(picture.at(1, 1), 0);  // the zero palette bytes decode as literal pixels
}

struct BadFile {
    const char* why;
    std::vector<std::uint8_t> bytes;
};

TEST_F(PcxLoader, UnusableFilesAreRunTimeErrors) {
    PcxHeaderFields zero_bpl;
    zero_bpl.ymax = 10;
    PcxHeaderFields huge;
    huge.ymax = 32000;
    huge.bytes_per_line = 32000;
    PcxHeaderFields negative;
    negative.ymax = 10;
    negative.bytes_per_line = -4;
    auto with_palette = [](std::vector<std::uint8_t> b) {
        b.resize(b.size() + 769, 0);
        return b;
    };
    const BadFile cases[] = {
        {"shorter than a palette", std::vector<std::uint8_t>(500, 0)},
        {"BytesPerLine 0", with_palette(pcxHeader(zero_bpl))},
        {"BytesPerLine negative", with_palette(pcxHeader(negative))},
        {"over 16 MiB of pixels", with_palette(pcxHeader(huge))},
    };
    for (const BadFile& c : cases) {
        put("BAD.PCX", c.bytes);
        EXPECT_THROW(loadPcx256("BAD.PCX", picture), platform::RuntimeError) << c.why;
    }
    EXPECT_THROW(loadPcx256("MISSING.PCX", picture), platform::RuntimeError);
    EXPECT_THROW(loadPcx16("MISSING.PCX", picture), platform::RuntimeError);
}

// Ymax = Ymin - 1 is a picture of no rows; a height below 0 cannot be allocated.
TEST_F(PcxLoader, BothLoadersAcceptHeightZeroAndRefuseNegativeHeights) {
    using Loader = PcxSize (*)(std::string_view, PcxPicture&);
    const struct {
        const char* loader;
        Loader load;
    } loaders[] = {{"256", loadPcx256}, {"16", loadPcx16}};
    for (const auto& l : loaders) {
        for (const std::int16_t ymax : {-1, -2}) {
            PcxHeaderFields f;
            f.xmax = 7;
            f.ymax = ymax;
            f.bytes_per_line = 8;
            auto file = pcxHeader(f);
            file.resize(file.size() + 769, 0xC5);
            put("H.PCX", file);
            if (ymax == -2) {
                EXPECT_THROW(l.load("H.PCX", picture), platform::RuntimeError) << l.loader;
                continue;
            }
            const PcxSize size = l.load("H.PCX", picture);
            EXPECT_EQ(size.height, 0) << l.loader;
            EXPECT_EQ(size.width, 8) << l.loader;
            EXPECT_EQ(picture.height, 0) << l.loader;
        }
    }
}

TEST_F(PcxLoader, SixteenColourPlanesBuildPixelsWithASpareRowAndColumn) {
    PcxHeaderFields f;
    f.xmax = 9;  // width 10: plane lines are 2 bytes whatever BytesPerLine says
    f.ymax = 1;
    f.bytes_per_line = 40;
    f.planes = 4;
    f.bits_per_pixel = 1;
    f.palette16[3] = 255;  // colour 1 red
    auto file = pcxHeader(f);
    // Row 0: plane 0 = 0x80 (first pixel only), plane 1 = 0x00 skips 8, then FF C0;
    // plane 2 all set for 10 pixels (the bits beyond the width are dropped); plane 3 zero.
    const std::vector<std::uint8_t> row0 = {0x80, 0x00, 0x00, 0xC1, 0xFF, 0xC1, 0xFF, 0xC1, 0xFF, 0x00, 0x00};
    file.insert(file.end(), row0.begin(), row0.end());
    put("F.PCX", file);
    DacPalette(200, 1) = 11;
    const PcxSize size = loadPcx16("F.PCX", picture);
    EXPECT_EQ(size.height, 2);
    EXPECT_EQ(size.width, 10);
    EXPECT_EQ(picture.stride, 11);
    EXPECT_EQ(picture.pixels.size(), 33u);
    EXPECT_EQ(picture.at(0, 0), 1 | 4);
    EXPECT_EQ(picture.at(1, 0), 4);
    EXPECT_EQ(picture.at(8, 0), 2 | 4);
    EXPECT_EQ(picture.at(9, 0), 2 | 4);
    EXPECT_EQ(picture.at(10, 0), 0);  // spare column
    EXPECT_EQ(picture.at(0, 1), 0);   // the file ended: row 1 stays 0
    EXPECT_EQ(DacPalette(1, 1), 63);
    EXPECT_EQ(DacPalette(200, 1), 11);  // entries 16..255 untouched
}

TEST_F(PcxLoader, AgreesWithAnIndependentEncoder) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick missing";
    const auto png = dir_.path() / "in.ppm";
    {
        std::ofstream out(png, std::ios::binary);
        out << "P6\n37 21\n255\n";
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 37; ++x) out.put(char(x * 7)).put(char(y * 12)).put(char((x * y) & 0xF0));
    }
    const auto pcx = dir_.path() / "IM.PCX";
    const auto back = dir_.path() / "back.ppm";
    const std::string cmd = "convert " + png.string() + " -colors 200 -type Palette " + pcx.string() +
                            " && convert " + pcx.string() + " " + back.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    loadPcx256("IM.PCX", picture);
    std::ifstream in(back, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    in >> magic >> w >> h >> maxval;
    in.get();
    std::vector<unsigned char> rgb((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(rgb.size(), std::size_t(w) * h * 3);
    ASSERT_EQ(picture.height, h);
    ASSERT_GE(picture.width, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = picture.at(x, y);
            for (int i = 0; i < 3; ++i) {
                // Our palette keeps the top 6 bits of each 8-bit component.
                EXPECT_EQ(DacPalette(c, i + 1), rgb[(std::size_t(y) * w + x) * 3 + i] / 4) << x << "," << y;
            }
        }
}

}  // namespace

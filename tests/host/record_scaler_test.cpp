// The recorder's picture: every mode at 4:3, crisp and even pixels, bars where
// the output is not 4:3, BT.709 colours, and rows reused only when unchanged.
#include "host/record/frame_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using host::FrameScaler;
using host::PictureFormat;
using session::RgbaFrame;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

RgbaFrame checkerboard(int width, int height, std::uint32_t a = kWhite, std::uint32_t b = kBlack) {
    RgbaFrame f{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) f.pixels[std::size_t(y) * width + x] = (x + y) % 2 ? b : a;
    }
    return f;
}

// The B, G, R, 0 picture as one 32-bit value per pixel.
std::uint32_t bgr0At(std::span<const std::uint8_t> pic, int width, int x, int y) {
    const std::uint8_t* p = pic.data() + (std::size_t(y) * width + x) * 4;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

TEST(AreaTaps, EveryScreenPixelGetsTheSameShareAndOnlyBoundariesBlend) {
    struct Case {
        int source, shown;
    };
    // 320 x 200 and 640 x 480 and 720 x 400 onto 1280 x 960, and text made smaller.
    for (const Case c : {Case{320, 1280}, Case{200, 960}, Case{640, 1280}, Case{720, 1280}, Case{400, 960},
                         Case{720, 640}, Case{200, 240}}) {
        SCOPED_TRACE(testing::Message() << c.source << " -> " << c.shown);
        const host::AxisTaps taps = host::areaTaps(c.source, c.shown);
        ASSERT_EQ(taps.first.size(), std::size_t(c.shown));
        std::vector<int> share(std::size_t(c.source), 0);
        int blended = 0;
        std::size_t w = 0;
        for (int j = 0; j < c.shown; ++j) {
            int sum = 0;
            for (int t = 0; t < taps.count[std::size_t(j)]; ++t, ++w) {
                sum += taps.weight[w];
                share[taps.first[std::size_t(j)] + std::size_t(t)] += taps.weight[w];
            }
            EXPECT_EQ(sum, 256) << "output " << j;
            blended += taps.count[std::size_t(j)] > 1;
        }
        if (c.shown >= c.source) {
            EXPECT_LE(blended, c.source - 1);  // one per boundary at most
        }
        const double fair = 256.0 * c.shown / c.source;
        for (int i = 0; i < c.source; ++i) EXPECT_NEAR(share[std::size_t(i)], fair, 4.0) << "source " << i;
    }
}

TEST(FrameScaler, A320x200ScreenBecomesFourColumnsAndFourWholeRowsPerPixel) {
    FrameScaler scaler({1280, 960}, PictureFormat::Bgr0);
    const auto pic = scaler.scale(checkerboard(320, 200));
    ASSERT_EQ(pic.size(), 1280u * 960 * 4);
    const std::uint32_t white = 0x00FFFFFFu, black = 0;
    // Each output row is either whole (one screen row) or one blend between two.
    std::vector<int> whole_rows(200, 0);
    for (int y = 0; y < 960; ++y) {
        const std::uint32_t first = bgr0At(pic, 1280, 0, y);
        const bool whole = first == white || first == black;
        for (int x = 0; x < 1280; ++x) {
            // Columns never blend: four output columns per screen column.
            const std::uint32_t expect = (x / 4) % 2 ? (first == white ? black : white) : first;
            if (whole) {
                ASSERT_EQ(bgr0At(pic, 1280, x, y), expect) << x << "," << y;
            }
        }
        if (whole) ++whole_rows[std::size_t(y * 200 / 960)];
    }
    for (int r = 0; r < 200; ++r) EXPECT_EQ(whole_rows[std::size_t(r)], 4) << "screen row " << r;
}

TEST(FrameScaler, A640x480ScreenBecomesExactTwoByTwoBlocks) {
    FrameScaler scaler({1280, 960}, PictureFormat::Bgr0);
    const auto pic = scaler.scale(checkerboard(640, 480, 0xFF102030u, 0xFF405060u));
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1280; ++x) {
            ASSERT_EQ(bgr0At(pic, 1280, x, y), ((x / 2 + y / 2) % 2 ? 0x00605040u : 0x00302010u)) << x << "," << y;
        }
    }
}

TEST(FrameScaler, AWideOutputHasBlackBarsBesideTheFourByThreePicture) {
    const host::PictureBox box = host::pictureBoxFor({1920, 1080});
    EXPECT_EQ(box.x, 240);
    EXPECT_EQ(box.width, 1440);
    EXPECT_EQ(box.height, 1080);
    RgbaFrame white{720, 400, std::vector<std::uint32_t>(720 * 400, kWhite)};
    FrameScaler scaler({1920, 1080}, PictureFormat::Yuv420);
    const auto pic = scaler.scale(white);
    ASSERT_EQ(pic.size(), 1920u * 1080 * 3 / 2);
    const std::uint8_t* y_plane = pic.data();
    const std::uint8_t* u_plane = pic.data() + 1920 * 1080;
    for (int x : {0, 239, 1680, 1919}) EXPECT_EQ(y_plane[540 * 1920 + x], 16) << x;  // black bars
    for (int x : {240, 960, 1679}) EXPECT_EQ(y_plane[540 * 1920 + x], 235) << x;     // the picture
    EXPECT_EQ(u_plane[270 * 960 + 10], 128);
    EXPECT_EQ(u_plane[270 * 960 + 480], 128);
}

TEST(FrameScaler, ColoursBecomeBt709LimitedRange) {
    struct Case {
        std::uint8_t r, g, b, y, u, v;
    };
    for (const Case c : {Case{0, 0, 0, 16, 128, 128}, Case{255, 255, 255, 235, 128, 128},
                         Case{255, 0, 0, 63, 102, 240}, Case{0, 255, 0, 173, 42, 26},
                         Case{0, 0, 255, 32, 240, 118}}) {
        const host::Yuv yuv = host::yuvFor(c.r, c.g, c.b);
        EXPECT_EQ(int(yuv.y), c.y) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(int(yuv.u), c.u) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(int(yuv.v), c.v) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST(FrameScaler, ReusedRowsGiveThePictureAFreshScalerWouldMake) {
    // One changed pixel, a palette change on every pixel, a mode switch and back.
    const RgbaFrame first = checkerboard(320, 200);
    RgbaFrame one_pixel = first;
    one_pixel.pixels[100 * 320 + 7] = 0xFF0000FFu;
    const RgbaFrame all_changed = checkerboard(320, 200, 0xFF00FF00u, 0xFF123456u);
    const RgbaFrame hires = checkerboard(640, 480);
    for (const PictureFormat format : {PictureFormat::Yuv420, PictureFormat::Bgr0}) {
        FrameScaler running({1280, 960}, format);
        running.scale(first);
        for (const RgbaFrame* next : std::vector<const RgbaFrame*>{&one_pixel, &all_changed, &hires, &first}) {
            const auto got = running.scale(*next);
            const std::vector<std::uint8_t> kept(got.begin(), got.end());
            FrameScaler fresh({1280, 960}, format);
            const auto want = fresh.scale(*next);
            ASSERT_TRUE(std::equal(kept.begin(), kept.end(), want.begin(), want.end()))
                << "after a " << next->width << "x" << next->height << " screen";
        }
    }
}

}  // namespace

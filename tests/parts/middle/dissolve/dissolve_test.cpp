// The picture dissolves: what the part leaves, its first frames, and how it
// ends when a picture is missing or does not fit.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/display.h"
#include "parts/middle/dissolve/dissolve_part.h"
#include "parts/middle/screen_recorder.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/pcx_fixture.h"

namespace {

using testing_support::pcx256;
using testing_support::ScreenRecorder;
using testing_support::TempDir;
using testing_support::writeFile;

// Logo 200 x 100, colours 40..47; quote 320 x 60, colour 7 on every fourth
// column of rows 10..49, else 0 (transparent); figure 100 x 150, colour 200.
constexpr int kLogoW = 200, kLogoH = 100, kQuoteH = 60, kFigureW = 100, kFigureH = 150;

std::uint8_t logoPixel(int x, int y) {
    return std::uint8_t(40 + (x + y) % 8);
}
std::uint8_t quotePixel(int x, int y) {
    return y >= 10 && y < 50 && x % 4 == 0 ? 7 : 0;
}

std::vector<std::uint8_t> image(int w, int h, std::uint8_t (*pixel)(int, int)) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) pixels.push_back(pixel(x, y));
    }
    return pixels;
}

// A palette whose 8-bit components are 4 x the DAC value `seed + c` (mod 64).
std::vector<std::uint8_t> palette(int seed) {
    std::vector<std::uint8_t> p;
    for (int c = 0; c < 256; ++c) {
        for (int i = 0; i < 3; ++i) p.push_back(std::uint8_t(4 * ((seed + c + 21 * i) % 64)));
    }
    return p;
}
std::array<std::uint8_t, 3> dacOf(int seed, int c) {
    return {std::uint8_t((seed + c) % 64), std::uint8_t((seed + c + 21) % 64),
            std::uint8_t((seed + c + 42) % 64)};
}
constexpr int kQuoteSeed = 5, kFigureSeed = 30;

void writePictures(const std::filesystem::path& dir) {
    writeFile(dir / "DAZOZEZO.PCX",
              pcx256(kLogoW, kLogoH, image(kLogoW, kLogoH, logoPixel), palette(50)));
    writeFile(dir / "RXQUOTE.PCX",
              pcx256(320, kQuoteH, image(320, kQuoteH, quotePixel), palette(kQuoteSeed)));
    writeFile(dir / "ZB3DUDE.PCX",
              pcx256(kFigureW, kFigureH,
                     image(kFigureW, kFigureH, [](int, int) { return std::uint8_t(200); }),
                     palette(kFigureSeed)));
}

// The finished logo with the quote over it, on black.
std::uint8_t logoUnderQuote(int x, int y) {
    if (x >= kLogoW || y >= kLogoH) return 0;
    return y < kQuoteH && quotePixel(x, y) ? quotePixel(x, y) : logoPixel(x, y);
}

class DissolveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writePictures(assets.path());
        testing_support::startMachine(platform::defaultCostProfile(), assets.path());
    }
    TempDir assets;
};

TEST_F(DissolveTest, LeavesTheFigureOverLogoAndQuoteInBackPage) {
    auto& m = platform::machine();
    ScreenRecorder recorder;
    const auto sky = recorder.at(1);
    const auto logo_start = recorder.afterFile("RXQUOTE.PCX", 20);
    const auto figure_start = recorder.afterFile("ZB3DUDE.PCX", 20);

    dissolvePart();

    EXPECT_NEAR(m.clock.nowMs(), 992 + 2 * 9950, 150);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t want = x < kFigureW && y < kFigureH ? 200 : logoUnderQuote(x, y);
            ASSERT_EQ(BackPage.pixel(x, y), want) << x << "," << y;
        }
    }
    EXPECT_TRUE(
        std::equal(BackPage.memory.data(), BackPage.memory.data() + 64000, m.vga.video().data()));
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(m.vga.dacEntry(c), dacOf(c < 96 ? kQuoteSeed : kFigureSeed, c)) << c;
        EXPECT_EQ(DacPalette(c, 1), dacOf(kFigureSeed, c)[0]) << c;
    }
    for (const PcxPicture* p : {&PictureA, &PictureB}) {
        EXPECT_EQ(p->width, 1);
        EXPECT_EQ(p->height, 1);
    }

    // Entered directly, the sky is (30, 40, 63) in the first pass of its fade.
    EXPECT_EQ(recorder.shot(sky).dac[0], (std::array<std::uint8_t, 3>{30, 40, 63}));
    // The first frames (p = 0) copy no row: only the quote, then the finished logo and quote.
    const auto& first_logo = recorder.shot(logo_start);
    const auto& first_figure = recorder.shot(figure_start);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t quote = x < kLogoW && y < kQuoteH ? quotePixel(x, y) : 0;
            ASSERT_EQ(first_logo.pixel(x, y), quote) << x << "," << y;
            ASSERT_EQ(first_figure.pixel(x, y), logoUnderQuote(x, y)) << x << "," << y;
        }
    }
}

TEST_F(DissolveTest, RowsFlickerInAndOutHalfWay) {
    // Half way through the logo dissolve about half the rows are shown, and
    // the next frame shows another choice of rows.
    ScreenRecorder recorder;
    const auto a = recorder.afterFile("RXQUOTE.PCX", 5000);
    const auto b = recorder.afterFile("RXQUOTE.PCX", 5030);
    dissolvePart();
    int shown_a = 0, shown_b = 0, differing = 0;
    for (int y = kQuoteH; y < kLogoH; ++y) {
        const bool in_a = recorder.shot(a).pixel(1, y) != 0,
                   in_b = recorder.shot(b).pixel(1, y) != 0;
        shown_a += in_a;
        shown_b += in_b;
        differing += in_a != in_b;
    }
    EXPECT_GT(shown_a, 8);
    EXPECT_LT(shown_a, 32);
    EXPECT_GT(shown_b, 8);
    EXPECT_GT(differing, 4);
}

TEST(DissolveFailures, MissingOrMisfitPicturesEndInTheSignOffScreen) {
    struct Case {
        const char* what;
        const char* name;
        std::vector<std::uint8_t> file;  // empty: the file is missing
    };
    const std::vector<Case> cases = {
        {"missing figure", "ZB3DUDE.PCX", {}},
        {"quote too small for the logo", "RXQUOTE.PCX",
         pcx256(100, 60, std::vector<std::uint8_t>(6000, 7), palette(1))},
        {"logo wider than the screen", "DAZOZEZO.PCX",
         pcx256(330, 10, std::vector<std::uint8_t>(3300, 40), palette(1))},
        {"figure taller than the screen", "ZB3DUDE.PCX",
         pcx256(10, 201, std::vector<std::uint8_t>(2010, 200), palette(1))},
    };
    for (const Case& c : cases) {
        TempDir assets;
        writePictures(assets.path());
        std::filesystem::remove(assets.path() / c.name);
        if (!c.file.empty()) writeFile(assets.path() / c.name, c.file);
        testing_support::startMachine(platform::defaultCostProfile(), assets.path());
        EXPECT_EQ(testing_support::runUntilEnd([] { showStart("WARP 6"); }),
                  testing_support::Ending::SignOff)
            << c.what;
        EXPECT_EQ(currentDisplayMode(), DisplayMode::Text80x25) << c.what;
    }
}

}  // namespace

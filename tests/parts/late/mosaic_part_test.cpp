// The diagonal mosaic: which blocks it leaves out, and what the part leaves
// for the morph and the fade-out after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "display/display.h"
#include "display/draw.h"
#include "display/page.h"
#include "display/pcx.h"
#include "driver/show_driver.h"
#include "parts/late/mosaic_meter_part.h"
#include "parts/late/mosaic_pictures.h"
#include "parts/late/mosaic_wave.h"
#include "platform/machine.h"

namespace {

using late_effects::mosaicPalette;
using late_effects::mosaicPixel;
using late_effects::PictureTest;
using late_effects::stampPalette;
using platform::machine;
using testing_support::Ending;

constexpr std::uint8_t kUntouched = 0xEE;

using DiagonalMosaic = PictureTest;

// With no amplitude every block is 2 x 2 pixels on a 1-pixel grid: each pixel
// shows its own picture pixel, except where the block anchored there is left
// out and a neighbour's overlap shows through.
TEST_F(DiagonalMosaic, LeavesOutBlocksFromTheLastColumnAndBelowTheLastRow) {
    constexpr int kW = 8, kH = 5;
    late_effects::writeMosaicPicture(dir.path(), kW, kH);
    loadPcx256("DOROR2.PCX", PictureA);
    screenMemory().fill(kUntouched);
    drawMosaic(0, 0);

    for (int y = 0; y <= kH + 1; ++y) {
        for (int x = 0; x <= kW + 1; ++x) {
            int expected = kUntouched;
            if (x <= kW - 1 && y <= kH) {
                expected = mosaicPixel(std::min(x, kW - 2), std::min(y, kH - 1));
            }
            EXPECT_EQ(screenPixel(x, y), expected) << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(DiagonalMosaic, LeavesTheRestoredPictureHalfFadedWithBothPicturesLoaded) {
    late_effects::writeMosaicPicture(dir.path());
    late_effects::writeStampPicture(dir.path());
    auto& m = machine();
    ASSERT_EQ(testing_support::runUntilEnd(mosaicMeterPart), Ending::Returned);

    // 1067 ms hold, the wave until below 25000 ms, about 1.6 s of fade.
    EXPECT_NEAR(m.clock.nowMs(), 9400, 150);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (screenPixel(x, y) != mosaicPixel(x, y) || BackPage.pixel(x, y) != mosaicPixel(x, y)) {
                FAIL() << "screen or BackPage differs from the picture at (" << x << ", " << y << ")";
            }
        }
    }
    // Colours 2..255 at level 29 of the stamp picture's palette; 0 and 1 as
    // the mosaic picture's palette put them.
    for (int c = 0; c < 256; ++c) {
        const auto e = m.vga.dacEntry(c);
        for (int i = 1; i <= 3; ++i) {
            const int value = e[std::size_t(i - 1)];
            const int expected = c < 2 ? mosaicPalette(c, i)
                                       : int(std::lround(stampPalette(c, i) * 29 / 63.0));
            ASSERT_EQ(value, expected) << "colour " << c << " component " << i;
        }
    }
    EXPECT_EQ(PictureA.height, 200);
    EXPECT_EQ(PictureB.width, late_effects::kStampWidth);
    EXPECT_EQ(DacPalette(5, 2), stampPalette(5, 2));
}

TEST_F(DiagonalMosaic, APictureTooSmallForTheScreenEndsInTheSignOffScreen) {
    late_effects::writeMosaicPicture(dir.path(), 10, 10);
    late_effects::writeStampPicture(dir.path());
    EXPECT_EQ(testing_support::runUntilEnd([] { showStart("WARP A"); }), Ending::SignOff);
    EXPECT_EQ(currentDisplayMode(), DisplayMode::Text80x25);
}

}  // namespace

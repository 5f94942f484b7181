// The diagonal mosaic: which blocks it leaves out, and what the part leaves
// for the morph and the fade-out after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "display/display.h"
#include "display/draw.h"
#include "display/page.h"
#include "display/pcx.h"
#include "driver/show_driver.h"
#include "parts/late/mosaic_meter/mosaic_meter_part.h"
#include "parts/late/mosaic_meter/mosaic_wave.h"
#include "parts/late/mosaic_pictures.h"
#include "parts/late/unseen_hook.h"
#include "platform/machine.h"
#include "stage/show_state.h"
#include "support/undrawn_frame.h"

namespace {

using late_effects::mosaicPalette;
using late_effects::mosaicPixel;
using late_effects::PictureTest;
using late_effects::WatchingHook;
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

struct Outcome {
    std::vector<std::int64_t> syncs;
    std::vector<std::uint8_t> screen;
};

Outcome outcome(const WatchingHook& hook) {
    const std::uint8_t* screen = screenMemory().data();
    return {hook.calls, std::vector<std::uint8_t>(screen, screen + 64000)};
}

constexpr std::int64_t kMs = platform::MachineClock::kPsPerMs;

// The wave on a screen of one colour the picture lacks, so that any pixel left
// from an earlier frame shows, stopped at `stop_at` (or run to its end).
Outcome runWave(const std::filesystem::path& assets, std::int64_t unseen_until, std::int64_t stop_at) {
    testing_support::startMachine(platform::defaultCostProfile(), assets);
    loadPcx256("DOROR2.PCX", PictureA);
    screenMemory().fill(kUntouched);
    WatchingHook hook;
    hook.unseen_until = unseen_until;
    hook.stop_at = stop_at;
    machine().clock.setHook(&hook);
    CountdownTimer::set(1, 31700);
    try {
        runMosaicWave();
    } catch (const platform::HostStop&) {
    }
    machine().clock.setHook(nullptr);
    return outcome(hook);
}

// Frames nobody sees are charged but drawn late, newest first, before the next
// drawn frame: the screen must be the one drawing every frame leaves, the gaps
// that show older frames included, at the same sync points.
TEST_F(DiagonalMosaic, FramesNobodySawLeaveTheScreenDrawingThemLeaves) {
    late_effects::writeMosaicPicture(dir.path());
    // A look in the middle of the wave, in its last frames, and at its end
    // with every frame before the last unseen.
    for (std::int64_t look : {3200 * kMs, 6680 * kMs, late_effects::kNever}) {
        SCOPED_TRACE("look at " + std::to_string(look / kMs) + " ms");
        const Outcome drawn = runWave(dir.path(), 0, look);
        const Outcome unseen = runWave(dir.path(), look, look);
        EXPECT_EQ(unseen.syncs, drawn.syncs);
        EXPECT_TRUE(unseen.screen == drawn.screen) << "the screen differs";
    }
}

// In a frame nobody sees, drawMosaic charges what it charges drawn, with the
// same sync points, wherever the clock stands against its next one; and it
// draws nothing.
TEST_F(DiagonalMosaic, ChargesWhatDrawingCharges) {
    struct Case {
        int width, height;
        float phase, amplitude;
    };
    const Case cases[] = {{320, 200, 0, 0}, {320, 200, 1.3f, 10}, {320, 200, 4.1f, 2.5f}, {8, 5, 2, 7},
                          {100, 60, 5.5f, 9}};
    for (const Case& c : cases) {
        late_effects::writeMosaicPicture(dir.path(), c.width, c.height);
        for (std::int64_t offset : {std::int64_t(0), 300 * kMs / 1000, kMs - 1}) {
            SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", phase " +
                         std::to_string(c.phase) + ", offset " + std::to_string(offset));
            Outcome runs[2];
            for (int charged_only = 0; charged_only < 2; ++charged_only) {
                testing_support::startMachine(platform::defaultCostProfile(), dir.path());
                loadPcx256("DOROR2.PCX", PictureA);
                screenMemory().fill(kUntouched);
                WatchingHook hook;
                machine().clock.setHook(&hook);
                machine().charge(offset);
                auto draw = [&c] { drawMosaic(c.phase, c.amplitude); };
                charged_only ? testing_support::drawUnseen(hook, draw) : draw();
                hook.calls.push_back(machine().clock.nowPs());
                machine().clock.setHook(nullptr);
                runs[charged_only] = outcome(hook);
            }
            EXPECT_EQ(runs[1].syncs, runs[0].syncs);
            EXPECT_TRUE(std::all_of(runs[1].screen.begin(), runs[1].screen.end(),
                                    [](std::uint8_t p) { return p == kUntouched; }));
        }
    }
}

TEST_F(DiagonalMosaic, APictureTooSmallForTheScreenEndsInTheSignOffScreen) {
    late_effects::writeMosaicPicture(dir.path(), 10, 10);
    late_effects::writeStampPicture(dir.path());
    EXPECT_EQ(testing_support::runUntilEnd([] { showStart("WARP A"); }), Ending::SignOff);
    EXPECT_EQ(currentDisplayMode(), DisplayMode::Text80x25);
}

}  // namespace

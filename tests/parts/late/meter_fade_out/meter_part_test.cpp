// The brightness meter, its fade, and the fade-out part that finishes it and
// releases what the mosaic and the morph left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "display/display.h"
#include "display/draw.h"
#include "display/page.h"
#include "display/pcx.h"
#include "parts/late/brightness_meter.h"
#include "parts/late/meter_fade_out/meter_fade_out_part.h"
#include "parts/late/mosaic_pictures.h"
#include "parts/late/outline_tables.h"
#include "parts/late/unseen_hook.h"
#include "platform/machine.h"
#include "stage/show_state.h"

namespace {

using late_effects::PictureTest;
using late_effects::stampPalette;
using platform::machine;

// Runs the brightness meter, its fade and the fade-out part on an emulated machine, then reads
// back screen pixels, DAC entries and clock time. Most checks fill the screen with this marker
// first, a value the meter never draws, so that filledSlots can tell a drawn slot from a pixel
// nobody touched. The fade is run twice per case, watched and then unwatched, and the second run
// is measured against the sync points the first one recorded. The part tests start from the state
// the earlier parts would leave and also check that it is released.
constexpr std::uint8_t kUntouched = 0xEE;

using MeterSlots = PictureTest;
using MeterFade = PictureTest;

// Slots that are colour 1 throughout; every slot is entirely 1 or 0, and the
// gaps between them stay untouched.
int filledSlots() {
    int filled = 0;
    for (int i = 1; i <= BrightnessMeter::kSlots; ++i) {
        // The slot's top left pixel stands for the whole slot. Slot 1 covers x 83 to 88 and slot 2
        // starts at 91, which leaves a gap of two columns.
        const int colour = screenPixel(8 * i + 75, 175);
        for (int y = 175; y <= 190; ++y) {
            for (int x = 8 * i + 75; x <= 8 * i + 80; ++x) {
                if (screenPixel(x, y) != colour) ADD_FAILURE() << "slot " << i << " mixed";
            }
            if (screenPixel(8 * i + 81, y) != kUntouched || screenPixel(8 * i + 74, y) != kUntouched) {
                ADD_FAILURE() << "gap beside slot " << i;
            }
        }
        if (screenPixel(8 * i + 75, 174) != kUntouched || screenPixel(8 * i + 75, 191) != kUntouched) {
            ADD_FAILURE() << "slot " << i << " too tall";
        }
        filled += colour == 1;
    }
    return filled;
}

TEST_F(MeterSlots, FillsOneSlotForEveryFourLevels) {
    // The level is divided by four and rounded down: 30, 29 and 28 all give 7 slots, 27 gives 6.
    const std::pair<int, int> cases[] = {{63, 15}, {30, 7}, {29, 7}, {28, 7}, {27, 6}, {0, 0}};
    for (auto [level, slots] : cases) {
        screenMemory().fill(kUntouched);
        BrightnessMeter::draw(level);
        EXPECT_EQ(filledSlots(), slots) << "level " << level;
    }
}

// Sets the DAC's colours 0 and 1 apart from DacPalette, which holds the
// stamp picture's palette.
void prepareFade() {
    for (int c = 0; c < 256; ++c)
        for (int i = 1; i <= 3; ++i) DacPalette(c, i) = std::int16_t(stampPalette(c, i));
    // Both entries differ from the stamp palette at any level the fade ends on, so a fade that
    // wrote colour 0 or 1 would show.
    writeDacEntry(0, 1, 2, 3);
    writeDacEntry(1, 60, 61, 62);
    screenMemory().fill(kUntouched);
}

TEST_F(MeterFade, FadeStopsOnTheFirstLevelBelowItsStop) {
    struct Case {
        std::uint16_t ms;
        float divisor;
        int stop_below;
        int last_level;
        double duration_ms;  // until the first frame with last_level
    };
    // The level is the time left over the divisor, rounded. It drops to 29 once less than 29.5 *
    // 47.6 = 1404.2 ms are left, about 1596 ms into the fade; with 80 it reaches 0 below 40 ms.
    const Case cases[] = {{3000, 47.6f, 30, 29, 3000 - 29.5 * 47.6}, {2400, 80, 1, 0, 2400 - 40}};
    for (const Case& c : cases) {
        // A fade nobody watches leaves its meter undrawn until its last frame,
        // at the same sync points.
        std::vector<std::int64_t> drawn_syncs;
        // The watched run must come first, as it fills drawn_syncs for the other.
        for (bool unseen : {false, true}) {
            SCOPED_TRACE(std::to_string(c.ms) + (unseen ? " ms, nobody watching" : " ms"));
            // Sync points are absolute clock times, so both runs need a freshly started machine.
            testing_support::startMachine(platform::defaultCostProfile(), dir.path());
            prepareFade();
            late_effects::WatchingHook hook;
            hook.unseen_until = unseen ? late_effects::kNever : 0;
            machine().clock.setHook(&hook);
            const double before = machine().clock.nowMs();
            meterFade(c.ms, c.divisor, c.stop_below);
            machine().clock.setHook(nullptr);
            // The closing time also catches a difference in what is charged after the last sync
            // point.
            hook.calls.push_back(machine().clock.nowPs());
            if (unseen) {
                EXPECT_EQ(hook.calls, drawn_syncs);
            } else {
                drawn_syncs = hook.calls;
            }
            EXPECT_NEAR(machine().clock.nowMs() - before, c.duration_ms, 5);
            const auto e = machine().vga.dacEntry(77);
            // DAC entries count components from 0, the palettes from 1. Here 62 * 29 / 63 = 28.5
            // rounds to 29.
            EXPECT_EQ(e[1], std::lround(stampPalette(77, 2) * c.last_level / 63.0));
            EXPECT_EQ(machine().vga.dacEntry(255)[2], std::lround(stampPalette(255, 3) * c.last_level / 63.0));
            EXPECT_EQ(filledSlots(), c.last_level / 4);
            EXPECT_EQ(machine().vga.dacEntry(0)[2], 3);
            EXPECT_EQ(machine().vga.dacEntry(1)[0], 60);
        }
    }
}

using MeterFadeOut = PictureTest;

TEST_F(MeterFadeOut, FinishesTheFadeOverTheStampedPictureAndReleasesEverything) {
    late_effects::writeMosaicPicture(dir.path());
    late_effects::writeStampPicture(dir.path());
    loadPcx256("DOROR2.PCX", PictureA);
    loadPcx256("BRIGHT.PCX", PictureB);
    createOutlineTables();
    meterFadeOutPart();

    EXPECT_NEAR(machine().clock.nowMs(), 2360, 15) << "until 40 ms or less are left";
    for (int c = 2; c < 256; c += 37) EXPECT_EQ(machine().vga.dacEntry(c)[1], 0) << c;
    // Colours 0 and 1 keep the full stamp palette while the rest go black; the mosaic palette
    // would give 2 here, not 16.
    EXPECT_EQ(machine().vga.dacEntry(1)[0], stampPalette(1, 1));
    EXPECT_EQ(machine().vga.dacEntry(0)[2], stampPalette(0, 3));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The stamp's top left corner lies at (80, 130), and only its pixels of value 1 reach
            // the screen.
            const int sx = x - 80, sy = y - 130;
            int expected = late_effects::mosaicPixel(x, y);
            if (sx >= 0 && sx < late_effects::kStampWidth && sy >= 0 && sy < late_effects::kStampHeight &&
                late_effects::stampPixelSet(sx, sy)) {
                expected = 1;
            }
            // At level 0 all sixteen slots are drawn in colour 0, while the picture still shows in
            // the gaps at x 89 and 90.
            if (y >= 175 && y <= 190 && x >= 83 && x <= 208 && (x - 83) % 8 < 6) expected = 0;
            ASSERT_EQ(screenPixel(x, y), expected) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(MorphTables, nullptr);
    // A released picture keeps a single pixel rather than an empty buffer.
    EXPECT_EQ(PictureA.pixels.size(), 1u);
    EXPECT_EQ(PictureB.pixels.size(), 1u);
}

// Without the mosaic before it there is no picture: the morph's screen stays
// and its grey ramp fades, the meter drawn over it in white.
TEST_F(MeterFadeOut, WithoutTheMosaicFadesTheMorphsScreen) {
    createOutlineTables();
    screenMemory().fill(40);
    meterFadeOutPart();

    EXPECT_NEAR(machine().clock.nowMs(), 2360, 15) << "until 40 ms or less are left";
    // The fade changes only the DAC, so the pixel keeps its colour number although colour 40 is
    // black by now.
    EXPECT_EQ(screenPixel(160, 100), 40);
    EXPECT_EQ(screenPixel(83, 175), 0);
    EXPECT_EQ(machine().vga.dacEntry(40)[0], 0);
    EXPECT_EQ(machine().vga.dacEntry(1)[1], 63);
    EXPECT_EQ(MorphTables, nullptr);
}

}  // namespace

/*
 * Lays parts of PictureA over the frame being built: the figure, without its zero pixels, into
 * ScreenTarget on every call, and a small patch into WorkPage only in brief spells timed by
 * channel 2. The patch overwrites what lies under it, so it has to be pasted after the figure.
 */
#include "parts/late/ring_figure.h"

#include "display/page.h"
#include "driver/countdown_timer.h"
#include "driver/show_driver.h"
#include "platform/errors.h"

namespace {

constexpr int kRow = 320;  // the picture is read as a full-screen picture
constexpr int kFigureLeft = 105;
constexpr int kFigureShift = 55;
// Source columns 47 to 103 and rows 65 to 86 land on columns 131 to 187 and rows 56 to 77.
constexpr int kPatchLeft = 47, kPatchTop = 65, kPatchRight = 103, kPatchBottom = 86;
constexpr int kPatchShiftX = 84, kPatchShiftY = -9;

}  // namespace

void overlayFigure() {
    const int width = PictureA.width, height = PictureA.height;
    if (width <= kFigureLeft || height <= 1) return;
    // Rows are read 320 apart whatever the width, so the size check uses that spacing too.
    const long long last = (long long)(height - 1) * kRow + width - 1;
    if (last >= (long long)PictureA.pixels.size()) {
        throw platform::RuntimeError("figure picture too small");
    }
    const std::uint8_t* picture = PictureA.pixels.data();
    std::uint8_t* const target = ScreenTarget.block().data();
    std::int64_t written = 0;
    for (int y = 1; y < height; ++y) {
        const std::uint8_t* row = picture + std::size_t(y) * kRow;
        const std::uint32_t first = std::uint32_t(y * 320 + kFigureLeft - kFigureShift);
        const int count = width - kFigureLeft;
        // At width 320, row 204 would end at 65330 + 215 = 65545, so it goes pixel by pixel and
        // wraps to the start.
        if (first + std::uint32_t(count) <= 0x10000) {  // the row stays inside the 64 KiB target
            written += copyOpaqueRow(row + kFigureLeft, target + first, count);
            continue;
        }
        for (int x = kFigureLeft; x < width; ++x) {
            if (row[x] != 0) {
                target[std::uint32_t(y * 320 + x - kFigureShift) & 0xFFFF] = row[x];
                ++written;
            }
        }
    }
    ScreenTarget.countPokes(written);
    ScreenTarget.chargePokes();
}

void pasteBlink() {
    // Shown for the last 100 ms of each 2000: a count of 4050 leaves 50 and pastes, 3999 leaves
    // 1999 and returns.
    if (CountdownTimer::read(2) % 2000 >= 100) return;
    for (int y = kPatchTop; y <= kPatchBottom; ++y) {
        blockCopy(PictureA.row(0) + (y * kRow + kPatchLeft),
                  WorkPage.at((y + kPatchShiftY) * 320 + kPatchLeft + kPatchShiftX),
                  kPatchRight - kPatchLeft + 1, 0);
    }
}

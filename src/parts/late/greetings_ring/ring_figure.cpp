#include "parts/late/greetings_ring/ring_figure.h"

#include <algorithm>

#include "display/page.h"
#include "platform/errors.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

constexpr int kRow = 320;  // the picture is read as a full-screen picture
constexpr int kFigureLeft = 105;
constexpr int kFigureShift = 55;
constexpr int kPatchLeft = 47, kPatchTop = 65, kPatchRight = 103, kPatchBottom = 86;
constexpr int kPatchShiftX = 84, kPatchShiftY = -9;

// How many of a row's `count` bytes are not 0; counted in bytes over at most
// 255 of them, so that the compiler makes byte sums of it.
std::int64_t opaqueCount(const std::uint8_t* row, int count) {
    std::int64_t opaque = 0;
    for (int start = 0; start < count; start += 255) {
        const int end = std::min(count, start + 255);
        std::uint8_t chunk = 0;
        for (int i = start; i < end; ++i) chunk += row[i] != 0;
        opaque += chunk;
    }
    return opaque;
}

// False when the picture has no figure columns or rows; a picture whose data
// does not reach its last figure pixel is a run-time error.
bool hasFigure() {
    const int width = PictureA.width, height = PictureA.height;
    if (width <= kFigureLeft || height <= 1) return false;
    const long long last = (long long)(height - 1) * kRow + width - 1;
    if (last >= (long long)PictureA.pixels.size()) {
        throw platform::RuntimeError("figure picture too small");
    }
    return true;
}

// How many pixels FigureOverlay::draw writes.
std::int64_t figurePixels() {
    std::int64_t opaque = 0;
    for (int y = 1; y < PictureA.height; ++y) {
        opaque += opaqueCount(PictureA.pixels.data() + std::size_t(y) * kRow + kFigureLeft,
                              PictureA.width - kFigureLeft);
    }
    return opaque;
}

void chargeFigure(std::int64_t pixels) {
    ScreenTarget.countPokes(pixels);
    ScreenTarget.chargePokes();
}

}  // namespace

void FigureOverlay::draw() {
    std::uint8_t* const target = ScreenTarget.pixelsToWrite();
    if (!target) {
        if (opaque_ < 0) opaque_ = hasFigure() ? figurePixels() : 0;
        return chargeFigure(opaque_);
    }
    if (!hasFigure()) return;
    const int width = PictureA.width, height = PictureA.height;
    const std::uint8_t* picture = PictureA.pixels.data();
    std::int64_t written = 0;
    for (int y = 1; y < height; ++y) {
        const std::uint8_t* row = picture + std::size_t(y) * kRow;
        const std::uint32_t first = std::uint32_t(y * 320 + kFigureLeft - kFigureShift);
        const int count = width - kFigureLeft;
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
    chargeFigure(written);
}

void pasteBlink() {
    if (CountdownTimer::read(2) % 2000 >= 100) return;
    for (int y = kPatchTop; y <= kPatchBottom; ++y) {
        blockCopy(
            PictureA.row(0) + (y * kRow + kPatchLeft),
            WorkPage.at((y + kPatchShiftY) * 320 + kPatchLeft + kPatchShiftX),
            kPatchRight - kPatchLeft + 1, 0);
    }
}

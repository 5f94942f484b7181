#include "parts/middle/landscape/landscape_rows.h"

#include <algorithm>
#include <array>

#include "display/numeric.h"
#include "display/page.h"
#include "parts/middle/landscape/landscape_tables.h"

using numeric::roundInt;

namespace {

// A row's blocks as fillRows writes them, right to left. T moves in 50 ms
// steps, so runs of frames share a row's scroll, sway and zoom, and with them
// its blocks: they are found once for each run.
class RowBlocks {
public:
    bool holds(int scroll, int wave, float zoom) const {
        return known_ && scroll == scroll_ && wave == wave_ && zoom == zoom_;
    }
    void find(int j, int scroll, int wave, float zoom);
    void fill() const { ScreenTarget.fillEach(blocks_.data(), count_); }

private:
    bool known_ = false;
    int scroll_ = 0, wave_ = 0;
    float zoom_ = 0;
    std::array<RowFill, 30> blocks_{};
    int count_ = 0;
};

void RowBlocks::find(int j, int scroll, int wave, float zoom) {
    const double w = RowWidth(j);
    const int r = (j + scroll) % 60 + 1;
    const int base = roundInt(zoom * 12.0 + 55 + j * w / zoom);
    const int bottom = std::min<int>(roundInt(w / zoom + 4 + base), 199);
    // A block's height is a quarter of its colour, scaled by the zoom: the
    // heights 15..63 give 13 tops, each found once.
    std::array<int, 16> top_of_quarter{};
    for (int q = 15 / 4; q <= 63 / 4; ++q) {
        top_of_quarter[std::size_t(q)] = std::max<int>(roundInt(5 - q * double(zoom) / 3 + base), 0);
    }
    count_ = 0;
    for (int k = -14; k <= 15; ++k) {
        const int h = HeightMap(landscapeMapColumn(k, wave), r);
        const BlockColumns c = RowWidth.columns(j, k);
        const int top = top_of_quarter[std::size_t(h / 4)];
        if (c.right < c.left || bottom < top) continue;
        blocks_[std::size_t(count_++)] = {std::uint32_t(top * 320 + c.left), std::uint32_t(c.right - c.left + 1),
                                          bottom - top + 1, std::uint8_t(h)};
    }
    known_ = true;
    scroll_ = scroll;
    wave_ = wave;
    zoom_ = zoom;
}

std::array<RowBlocks, 30> row_blocks;

}  // namespace

void drawBlockRow(int j, int scroll, int wave, float zoom) {
    RowBlocks& blocks = row_blocks[std::size_t(j - 1)];
    if (!blocks.holds(scroll, wave, zoom)) blocks.find(j, scroll, wave, zoom);
    blocks.fill();
    ScreenTarget.chargePokes();
}

void drawBlockRows(int scroll, int wave, float zoom) {
    for (int j = 1; j <= 30; ++j) drawBlockRow(j, scroll, wave, zoom);
}

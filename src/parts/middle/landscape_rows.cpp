#include "parts/middle/landscape_rows.h"

#include <algorithm>
#include <array>

#include "display/numeric.h"
#include "display/page.h"
#include "parts/middle/landscape_tables.h"

using numeric::roundInt;

namespace {

// A block, row by row; the caller keeps it on the page.
void fillBlock(int left, int top, int right, int bottom, int colour) {
    const int rows = bottom - top + 1;
    if (right < left || rows <= 0) return;
    ScreenTarget.fillRows(std::uint32_t(top * 320 + left), std::uint32_t(right - left + 1), rows,
                          std::uint8_t(colour));
}

}  // namespace

void drawBlockRow(int j, int scroll, int wave, float zoom) {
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
    for (int k = -14; k <= 15; ++k) {
        const int h = HeightMap(landscapeMapColumn(k, wave), r);
        const BlockColumns c = RowWidth.columns(j, k);
        fillBlock(c.left, top_of_quarter[std::size_t(h / 4)], c.right, bottom, h);
    }
    ScreenTarget.chargePokes();
}

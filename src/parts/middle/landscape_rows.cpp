#include "parts/middle/landscape_rows.h"

#include <algorithm>

#include "display/numeric.h"
#include "display/page.h"
#include "parts/middle/landscape_tables.h"

using numeric::roundInt;

namespace {

// A block, row by row; the caller keeps it on the page. Undrawn, only its
// pixels are counted, as many as fillRows would write.
void fillBlock(int left, int top, int right, int bottom, int colour, bool drawn) {
    if (right < left) return;
    const int rows = bottom - top + 1;
    if (!drawn) {
        if (rows > 0) ScreenTarget.countPokes(std::int64_t(right - left + 1) * rows);
        return;
    }
    ScreenTarget.fillRows(std::uint32_t(top * 320 + left), std::uint32_t(right - left + 1), rows,
                          std::uint8_t(colour));
}

}  // namespace

void drawBlockRow(int j, int scroll, int wave, float zoom, bool drawn) {
    const double w = RowWidth(j);
    const int r = (j + scroll) % 60 + 1;
    const int base = roundInt(zoom * 12.0 + 55 + j * w / zoom);
    const int bottom = std::min<int>(roundInt(w / zoom + 4 + base), 199);
    for (int k = -14; k <= 15; ++k) {
        const int h = HeightMap(landscapeMapColumn(k, wave), r);
        const int xk = roundInt(160 - k * w);
        const int left = std::max(xk, 0);
        const int right = std::min<int>(roundInt(xk + w), 319);
        // A block's height is a quarter of its colour, scaled by the zoom.
        const int top = std::max<int>(roundInt(5 - (h / 4) * double(zoom) / 3 + base), 0);
        fillBlock(left, top, right, bottom, h, drawn);
    }
    ScreenTarget.chargePokes();
}

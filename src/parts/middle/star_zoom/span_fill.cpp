#include "parts/middle/star_zoom/span_fill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/page.h"

namespace {

struct Run {
    int left;
    int right;
};

class RowFiller {
  public:
    RowFiller(int fill, int border) : fill_(std::uint8_t(fill)), border_(std::uint8_t(border)) {}

    bool isBorder(int x, int y) const {
        return ScreenTarget.peek(std::uint32_t(y * 320 + x)) == border_;
    }

    // Fills from `left` rightwards up to the first border pixel or the page's
    // edge; returns the last column filled (left - 1 when none).
    int fillRight(int left, int y) const {
        if (left > 319) return left - 1;
        const std::uint8_t* row = ScreenTarget.block().data() + y * 320;
        const void* border = std::memchr(row + left, border_, std::size_t(320 - left));
        const int end = border ? int(static_cast<const std::uint8_t*>(border) - row) : 320;
        ScreenTarget.fill(std::uint32_t(y * 320 + left), std::uint32_t(end - left), fill_);
        return end - 1;
    }

    // Finds this row's run from the previous row's run; false ends the pass.
    bool nextRun(Run& run, int y) const {
        int c = run.left;
        if (c > 319) return false;  // the carried left end lies beyond the row
        if (isBorder(c, y)) {
            while (isBorder(c, y)) {
                if (++c > 319) return false;
            }
        } else if (c > 0) {
            while (c > 0 && !isBorder(c - 1, y)) --c;
        }
        // The original also stops where the previous run ended at column 1.
        if (c > run.right || run.right == 1) return false;
        run = {c, fillRight(c, y)};
        return true;
    }

  private:
    std::uint8_t fill_;
    std::uint8_t border_;
};

}  // namespace

void spanFill(int x, int y, int fill, int border) {
    x = std::clamp(x, 0, 319);
    y = std::clamp(y, 0, 199);
    const RowFiller filler(fill, border);

    int left = x;
    while (left >= 0 && !filler.isBorder(left, y)) --left;
    const Run seed{left + 1, filler.fillRight(left + 1, y)};

    Run run = seed;
    for (int row = y - 1; row >= 0 && filler.nextRun(run, row); --row) {
    }
    run = seed;
    for (int row = y + 1; row <= 199 && filler.nextRun(run, row); ++row) {
    }
    ScreenTarget.chargePokes();
}

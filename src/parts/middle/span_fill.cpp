#include "parts/middle/span_fill.h"

#include <algorithm>
#include <cstdint>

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
        int x = left;
        for (; x <= 319 && !isBorder(x, y); ++x)
            ScreenTarget.poke(std::uint32_t(y * 320 + x), fill_);
        return x - 1;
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

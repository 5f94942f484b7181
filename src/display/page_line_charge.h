#pragma once
// pageLine's charges without drawing, for the lines of a frame nobody sees
// (display/unseen_frame.h), batched as ChargeBatch batches them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "display/charge_batch.h"
#include "display/page.h"

class PageLineCharges : public ChargeBatch {
public:
    // For lines into the current ScreenTarget, which holds no uncharged pokes.
    PageLineCharges();
    // Charges what pageLine charges for the line: a line with both ends on the
    // screen writes one pixel per step and is only counted; one that leaves
    // the screen is drawn as pageLine draws it, since only its walk knows how
    // many of its points land, so the frame's ScreenTarget must be one it may
    // write.
    void line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour) {
        auto inside = [](int x, int y) { return x >= 0 && x < 320 && y >= 0 && y < 200; };
        if (inside(x1, y1) && inside(x2, y2)) {
            charge(pixel_ps_ * (std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1));
        } else {
            flush();
            pageLine(x1, y1, x2, y2, colour);
        }
    }

private:
    std::int64_t pixel_ps_;
};

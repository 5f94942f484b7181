#pragma once
// pageLine's charges without drawing, for the lines of a frame nobody sees
// (display/unseen_frame.h), batched as ChargeBatch batches them.
#include <cstdint>

#include "display/charge_batch.h"
#include "display/page.h"

class PageLineCharges : public ChargeBatch {
public:
    // For lines into the current ScreenTarget, which holds no uncharged pokes.
    PageLineCharges() : pixel_ps_(ScreenTarget.pokeCostPs()) {}
    // Charges what pageLine charges for the line: its points on the page.
    void line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
        charge(pixel_ps_ * pageLinePoints(x1, y1, x2, y2));
    }

private:
    std::int64_t pixel_ps_;
};

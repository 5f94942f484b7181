#pragma once
// Frames of the mosaic nobody saw, put on the screen late.
#include <cstdint>
#include <vector>

#include "parts/late/mosaic_meter/newest_first_painter.h"

namespace mosaic {

// Where a band of blocks is larger than the one before, its blocks leave gaps
// that show earlier frames, so a frame nobody sees cannot simply be left out:
// its time is kept and what it would have left is painted before the next
// frame that is drawn.
class Backlog {
public:
    void clear() { times_.clear(); }
    // The frame with t ms left on channel 1.
    void add(std::int16_t t) { times_.push_back(t); }
    // The frames newest first, each pixel taking the last block over it in
    // the newest frame that covers it, until the screen is covered: what
    // drawing them in order leaves. The last few pixels, which older frames
    // may take long to reach, are looked up one by one. Charges nothing.
    void paint();

private:
    struct Band {
        int d, size;
    };
    int newestBlockOver(NewestFirstPainter::Pixel p) const;
    void paintFew(std::int16_t t);

    std::vector<std::int16_t> times_;
    NewestFirstPainter painter_;
    std::vector<NewestFirstPainter::Pixel> pixels_;
    std::vector<Band> bands_;  // of the frame paintFew looks at, up to the last pixel left
    int largest_ = 0;          // their largest block size
};

}  // namespace mosaic

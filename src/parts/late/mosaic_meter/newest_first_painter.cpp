/*
 * Paints boxes front to back: each screen pixel remembers the number of the frame that first
 * reached it, and a later call may change it only within that same frame. start() must run first,
 * to size the map to the current screen, and nextFrame() between frames.
 */
#include "parts/late/mosaic_meter/newest_first_painter.h"

#include <stdexcept>

#include "display/frame_scope.h"
#include "display/screen_surface.h"

namespace mosaic {

void NewestFirstPainter::start() {
    const ScreenSurface s = currentScreenSurface();
    width_ = s.pixels ? s.width : 0;
    covered_by_.assign(std::size_t(width_) * std::size_t(s.pixels ? s.height : 0), 0);
    uncovered_ = std::int64_t(covered_by_.size());
    // Frames count from 1 because 0 marks a pixel that is still free.
    frame_ = 1;
}

void NewestFirstPainter::fillBox(int x1, int y1, int x2, int y2, int colour) {
    if (chargeOnly()) throw std::logic_error("painting frames late in a frame that is not drawn");
    ScreenSurface s = currentScreenSurface();
    const ClippedBox b = clipBox(s, x1, y1, x2, y2);
    if (b.empty()) return;
    const std::uint8_t c = std::uint8_t(colour) & s.colour_mask;
    for (int y = b.top; y <= b.bottom; ++y) {
        std::uint32_t* covered_by = covered_by_.data() + std::size_t(y) * std::size_t(width_);
        for (int x = b.left; x <= b.right; ++x) {
            if (covered_by[x] == 0) {
                covered_by[x] = frame_;
                // Overlapping boxes of one frame lower the count once per pixel.
                --uncovered_;
            } else if (covered_by[x] != frame_) {
                continue;  // a newer frame's
            }
            s.at(x, y) = c;
        }
    }
}

void NewestFirstPainter::listUncovered(std::vector<Pixel>& pixels) const {
    pixels.clear();
    for (std::size_t i = 0; i < covered_by_.size(); ++i) {
        // At width 320, index 645 gives x 5, y 2; with no screen the list is empty, so width 0
        // never divides.
        if (covered_by_[i] == 0) pixels.push_back({int(i % std::size_t(width_)), int(i / std::size_t(width_))});
    }
}

}  // namespace mosaic

#pragma once
// Frames of the mosaic nobody saw, put on the screen late: the frames newest
// first, the boxes of each in drawing order. Each pixel takes the colour of the
// last box over it in the newest frame that covers it, as drawing the frames in
// order would have left it, and pixels no box covers keep what the screen
// holds. Nothing is charged: the frames were charged when they went undrawn.
#include <cstdint>
#include <vector>

namespace mosaic {

class NewestFirstPainter {
public:
    struct Pixel {
        int x, y;
    };
    // Nothing covered yet, on the current screen.
    void start();
    // The next older frame.
    void nextFrame() { ++frame_; }
    // The pixels of the box that no newer frame covers.
    void fillBox(int x1, int y1, int x2, int y2, int colour);
    // How many pixels of the screen no frame has covered: older frames can
    // change only those.
    std::int64_t uncovered() const { return uncovered_; }
    // Lists them, row by row.
    void listUncovered(std::vector<Pixel>& pixels) const;

private:
    std::vector<std::uint32_t> covered_by_;  // the frame that covered each pixel, 0 for none
    std::uint32_t frame_ = 0;
    int width_ = 0;
    std::int64_t uncovered_ = 0;
};

}  // namespace mosaic

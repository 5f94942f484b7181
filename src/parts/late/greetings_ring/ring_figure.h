#pragma once
// The figure in front of the greetings ring, from the picture in PictureA
// read as 320 pixels to a row: the figure from column 105 on, and the patch
// at x 47..103, y 65..86 that makes it blink.
#include <cstdint>

// Pixels of rows 1 .. height - 1 and columns 105 .. width - 1 that are not 0
// go to ScreenTarget (WorkPage) 55 pixels further left. A picture whose data
// does not reach that far is a run-time error.
// The figure's pixels are counted once for the frames that are not drawn
// (display/frame_scope.h), which charge them alike: PictureA stays the same
// while the ring runs.
class FigureOverlay {
public:
    void draw();

private:
    std::int64_t opaque_ = -1;  // not counted yet
};

// While channel 2's time left mod 2000 is below 100: the patch, zeros
// included, over the figure's eyes at x 131..187, y 56..77 of WorkPage.
void pasteBlink();

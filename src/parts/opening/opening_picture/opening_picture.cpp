#include "parts/opening/opening_picture/opening_picture.h"

#include "display/display.h"
#include "display/pcx.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

constexpr int kLeft = 35;

void fadeStep(int level) {
    writeDacScaled(0, 255, level);
    platform::machine().spin(10000);  // the original's empty counting loop
}

}  // namespace

void openingPicture() {
    const PcxSize size = loadPcx256("PORGLE.PCX", PictureA);
    blackDacRange(0, 255);
    // Pictures wider than the space right of column 35 are cut at the screen edge.
    const int columns = size.width < 320 - kLeft ? size.width : 320 - kLeft;
    const int rows = size.height < 200 ? size.height : 200;
    for (int row = 0; row < rows; ++row) {
        blockCopy(PictureA.row(row), screenAt(row * 320 + kLeft), std::uint16_t(columns), 0);
    }
    for (int level = 0; level <= 63; ++level) fadeStep(level);
    CountdownTimer::set(1, 4000);
    CountdownTimer::waitBelow(1, 1);
    for (int level = 63; level >= 0; --level) fadeStep(level);
    releasePicture(PictureA);
}

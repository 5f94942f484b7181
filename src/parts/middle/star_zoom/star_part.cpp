#include "parts/middle/star_zoom/star_part.h"

#include "display/display.h"
#include "display/draw.h"
#include "display/frame_scope.h"
#include "display/numeric.h"
#include "display/page.h"
#include "parts/middle/star_zoom/span_fill.h"
#include "parts/middle/star_zoom/star_drawing.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

constexpr int kStarColour = 28;

// Colours 16..31: greys 0, 4, .., 60.
void setGreyRamp() {
    for (int i = 16; i <= 31; ++i) writeDacEntry(i, 4 * i - 64, 4 * i - 64, 4 * i - 64);
}

}  // namespace

void starPart() {
    CountdownTimer::set(1, 32467);
    ScreenTarget = WorkPage;
    setGreyRamp();

    float s = 0;
    do {
        s = float((32767 - CountdownTimer::read(1)) / 600.0);
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        const int r = numeric::roundInt(s * (s / 10.0 + 1) * 40);
        // Three darker copies lag behind the star.
        drawStar(r, float(s - 0.6), 22);
        drawStar(r, float(s - 0.4), 24);
        drawStar(r, float(s - 0.2), 26);
        drawStar(r, s, kStarColour);
        spanFill(160, 100, kStarColour, kStarColour);  // the last star's pentagon
        {
            // The star's fills read WorkPage, so every frame draws it there;
            // only the copy to the screen may go undrawn. Another frame
            // follows while s <= 6.2 unless the Esc test finds a key, and keys
            // come only when the host looks; it copies all of WorkPage to the
            // screen again.
            FrameScope frame(s <= 6.2 && platform::machine().keyboard.size() == 0);
            blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
        }
        if (pollKey() == "\x1b") break;
    } while (s <= 6.2);
    fillBox(0, 0, 319, 199, kStarColour);
}

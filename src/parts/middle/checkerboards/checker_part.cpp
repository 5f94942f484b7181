#include "parts/middle/checkerboards/checker_part.h"

#include "display/display.h"
#include "display/draw.h"
#include "display/frame_scope.h"
#include "display/page.h"
#include "display/pcx.h"
#include "parts/middle/checkerboards/checker_layers.h"
#include "parts/middle/checkerboards/checker_transition.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

constexpr int kStripWidth = 52;

// The overlay goes to (210, 140) and the strip comes from the left 52 columns
// of 200 rows: pictures that do not fit are refused rather than written or
// read past their places.
void loadPictures() {
    const PcxSize overlay = loadPcx256("OLDSKOOL.PCX", PictureB);
    if (overlay.width > 110 || overlay.height > 60) {
        throw platform::RuntimeError("overlay picture too large");
    }
    writeDacRange(0, 191);
    const PcxSize strip = loadPcx256("ZB3THING.PCX", PictureA);
    if (strip.width < kStripWidth || strip.height < 200) {
        throw platform::RuntimeError("strip picture too small");
    }
    writeDacRange(192, 223);
}

void clearBackPage() {
    BackPage.clear();
    auto& m = platform::machine();
    m.chargeEach(m.cost().ram_byte_copied, 64000);
}

void placeStrip() {
    for (int y = 0; y < 200; ++y) blockCopy(PictureA.row(y), BackPage.at(y * 320), kStripWidth, 0);
}

bool escapeRead() { return pollKey() == "\x1b"; }

}  // namespace

void checkerPart() {
    clearBackPage();
    loadPictures();
    placeStrip();
    ScreenTarget = WorkPage;
    checkerTransition();

    CountdownTimer::set(1, 30000);
    int t = 0;
    do {
        // Another frame follows while t > 3000 unless the Esc test finds a
        // key, and keys come only when the host looks. The next frame copies
        // the unchanged BackPage over all of WorkPage and then all of WorkPage
        // to the screen; the squares, clipped to the picture, and the overlay
        // write nothing else.
        FrameScope frame;
        ScreenTarget = WorkPage;
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        t = CountdownTimer::read(1);
        frame.decide(t > 3000 && platform::machine().keyboard.size() == 0);
        drawCheckerFrame(t);
        blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
        if (escapeRead()) break;
    } while (t > 3000);

    releasePicture(PictureA);
    releasePicture(PictureB);
}

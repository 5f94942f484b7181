#include "parts/late/greetings_ring/ring_frame.h"

#include "display/page.h"
#include "display/unseen_frame.h"
#include "parts/late/greetings_ring/ring_figure.h"
#include "parts/late/greetings_ring/ring_text.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

using platform::machine;

void ringFrame(std::string_view window, int x0, int y0, bool more_windows) {
    CountdownTimer::set(1, 100);
    const bool ring_on_page = ringOnPage(x0, y0);
    // PictureA stays the same: its figure is checked and counted at the first
    // undrawn sub-frame, and charged the same at every other.
    std::int64_t figure_pixels = -1;
    float f;
    do {
        f = float((100 - CountdownTimer::read(1)) / 460.0);
        // A sub-frame nobody sees goes undrawn when another certainly follows,
        // known before drawing: f is below 0.18, or the caller goes on to
        // another window after this one unless a key has come, and none waits
        // nor can come while nobody looks. Every drawn sub-frame copies
        // BackPage, which nothing changes while the part runs, over WorkPage's
        // 64,000 bytes and then all of them to the screen, and nothing reads
        // the page or the screen before; all an undrawn one would write lies
        // in those bytes (the ring when it is on the page, the blink patch)
        // or is the figure, the same bytes of the same picture every time.
        // Undrawn, it makes the same copies' checks and charges, channel
        // reads and restarts, glyph checks and pixel charges, in the same
        // order. The spokes' cache only remembers angles, the same recomputed.
        const bool another_follows = f < 0.18 || (more_windows && machine().keyboard.size() == 0);
        const bool drawn = !another_follows || !ring_on_page || !frameUnseen();
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0, drawn);
        drawRingText(window, x0, y0, f, drawn);
        if (drawn) {
            overlayFigure();
        } else {
            if (figure_pixels < 0) figure_pixels = figurePixels();
            chargeFigure(figure_pixels);
        }
        pasteBlink(drawn);
        blockCopy(WorkPage.at(0), screenAt(0), 64000, 0, drawn);
    } while (f < 0.18);
}

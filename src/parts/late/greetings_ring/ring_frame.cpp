#include "parts/late/greetings_ring/ring_frame.h"

#include "display/frame_scope.h"
#include "display/page.h"
#include "parts/late/greetings_ring/ring_figure.h"
#include "parts/late/greetings_ring/ring_text.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

using platform::machine;

void ringFrame(std::string_view window, int x0, int y0, bool more_windows) {
    CountdownTimer::set(1, 100);
    // A ring off the page wraps round WorkPage's segment, partly into bytes
    // past the 64,000 the copies cover.
    const bool ring_on_page = ringOnPage(x0, y0);
    FigureOverlay figure;
    float f;
    do {
        f = float((100 - CountdownTimer::read(1)) / 460.0);
        // Another sub-frame follows while f is below 0.18, or after this one
        // when the caller goes on to another window unless a key has come. It
        // copies BackPage, which nothing changes while the part runs, over
        // WorkPage's 64,000 bytes and then all of them to the screen.
        const bool another_follows = f < 0.18 || (more_windows && machine().keyboard.size() == 0);
        FrameScope frame(another_follows && ring_on_page);
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        drawRingText(window, x0, y0, f);
        figure.draw();
        pasteBlink();
        blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
    } while (f < 0.18);
}

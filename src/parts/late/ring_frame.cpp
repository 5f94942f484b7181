/*
 * Builds each frame in WorkPage from the backdrop upwards, then copies it to the screen whole.
 */
#include "parts/late/ring_frame.h"

#include "display/page.h"
#include "driver/countdown_timer.h"
#include "driver/show_driver.h"
#include "parts/late/ring_figure.h"
#include "parts/late/ring_text.h"

void ringFrame(std::string_view window, int x0, int y0) {
    CountdownTimer::set(1, 100);
    float f;
    do {
        // The loop ends with the first frame that reads 17 or less: 83 / 460 is 0.1804, 82 / 460
        // only 0.178.
        f = float(100 - CountdownTimer::read(1)) / 460;
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        drawRingText(window, x0, y0, f);
        overlayFigure();
        pasteBlink();
        blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
    } while (f < 0.18f);
}

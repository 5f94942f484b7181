/*
 * Redraws the whole panel for each timer reading, treating the milliseconds left as an angle in
 * thousandths of a radian, from about a quarter turn down to 0.
 */
#include "parts/opening/tipping_panel/tipping_panel.h"

#include <cmath>

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "display/trigonometry.h"
#include "parts/opening/opening_part.h"
#include "stage/countdown_timer.h"

namespace {
constexpr std::uint16_t kTippingMs = 1570;
}  // namespace

void drawTippingFrame(std::uint16_t left) {
    const float t = float(left / 1000.0);
    const int h = numeric::roundInt(199 - 200 * numeric::sin(double(t)));
    const int m = numeric::roundInt(50 * numeric::cos(double(t)));
    for (int y = 0; y < h; ++y) drawLine(0, y, 319, y, 0);
    for (int y = h; y <= 199; ++y) {
        // Since h is at most 199, the divisor is at least 1. With 0 ms left, h is 199 and m is 50,
        // leaving one row from x 50 to 269 in colour 13.
        const float q = float((y - h) / double(200 - h));  // held in single precision
        const int w = numeric::roundInt(m - m * double(q));
        drawLine(0, y, w - 1, y, 0);
        drawLine(w, y, 319 - w, y, 63 - w);
        drawLine(320 - w, y, 319, y, 0);
    }
}

void tippingPart() {
    setDisplayMode(DisplayMode::Graphics320x200);
    for (int i = 1; i <= 63; ++i) writeDacEntry(i, i, i, i);
    CountdownTimer::set(1, kTippingMs);
    std::uint16_t left;
    do {
        // One reading serves both the frame and the exit test, so the frame for 0 is drawn before
        // the loop ends.
        left = CountdownTimer::read(1);
        drawTippingFrame(left);
    } while (left != 0);
}

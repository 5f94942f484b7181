/*
 * Copies the unchanged WorkPage to the screen at heights set by the clock, so a slow machine shows
 * fewer steps, not a longer squeeze.
 */
#include "parts/late/sphere_finale/sphere_collapse.h"

#include <algorithm>

#include "display/numeric.h"
#include "display/page.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

void collapsePass(float q) {
    for (int y = 0; y < 200; ++y) {
        // At q = 0.5, rows 0 and 199 land on 50 and 149.
        const int row = numeric::floorInt(100 - (100 - y) * double(q));
        blockCopy(WorkPage.at(y * 320), screenAt(row * 320), 320, 0);
    }
}

void collapseScreen() {
    float q;
    do {
        const int t = CountdownTimer::read(1);
        q = float(std::clamp((t - 18000) / 2000.0, 0.0, 1.0));
        collapsePass(q);
    } while (q > 0);
}

#include "parts/middle/landscape/landscape_part.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "display/display.h"
#include "display/draw.h"
#include "display/frame_scope.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/trigonometry.h"
#include "parts/middle/landscape/landscape_rows.h"
#include "parts/middle/landscape/landscape_tables.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

using numeric::roundInt;

namespace {

constexpr int kSkyColour = 0;
constexpr int kPlateColour = 50;

void setLandscapeColours() {
    for (int i = 1; i <= 63; ++i) writeDacEntry(i, 0, i, 63 - i);  // blue to green
    writeDacEntry(kSkyColour, 30, 40, 63);
}

// The plate grows on the visible screen for 2 s; the sky-coloured row above it
// wipes what the previous pass drew above the new top edge.
void growGroundPlate() {
    CountdownTimer::set(1, 2000);
    int e = 0;
    do {
        e = 2000 - CountdownTimer::read(1);
        const int a = roundInt(130 - e / 26.0);
        const int b = roundInt(e / 70.0 + 80);
        const int c = roundInt(e / 25.0 + 119);
        fillBox(a, b - 1, 319 - a, b - 1, kSkyColour);
        fillBox(a, b, 319 - a, c, kPlateColour);
    } while (e != 2000);
}

// 19 s of landscape: T counts down from 640 in 50 ms steps.
void streamLandscape() {
    CountdownTimer::set(1, 32000);
    float zoom = 0;
    int T = 0;
    do {
        // Another frame follows while T > 260. It copies the unchanged
        // BackPage over all of WorkPage and then all of WorkPage to the
        // screen, and the blocks, clipped to the 320 x 200 picture, write
        // nothing else.
        FrameScope frame;
        const int t = CountdownTimer::read(1);
        T = roundInt(t / 50.0);
        frame.decide(T > 260);
        const int scroll = T % 60;
        const int wave = roundInt(numeric::sin(T / 10.0) * 29 + 15);
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        if (T >= 600) {
            zoom = float((640 - T) / 10.0 + 0.15);
        } else if (T >= 301 && T <= 551) {
            zoom = float(numeric::sin(T / 20.0) * 2.5 + 3);
        }
        drawBlockRows(scroll, wave, zoom);
        blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
    } while (T > 260);
}

}  // namespace

void landscapePart() {
    BackPage.clear();
    clearScreen();
    setLandscapeColours();
    HeightMap.create();
    RowWidth.create();
    ScreenTarget = WorkPage;

    growGroundPlate();
    streamLandscape();

    HeightMap.release();
    RowWidth.release();
}

#include "parts/late/line_fan/fan_backdrop.h"

#include "display/display.h"
#include "display/draw.h"
#include "display/page.h"
#include "display/pcx.h"
#include "parts/late/line_fan/line_fan.h"
#include "stage/show_state.h"

namespace {

// Columns 15..W - 15 and rows 5..H - 5 of the picture, from screen row 165 and
// column 0 on.
void drawPictureStrip(const PcxSize& size) {
    for (int y = 5; y <= size.height - 5; ++y) {
        for (int x = 15; x <= size.width - 15; ++x) setPixel(x - 15, y + 160, PictureA.at(x, y));
    }
}

// Everything right of the torn edge becomes colour 1, strip pixels included.
void fillTornField() {
    constexpr int kEdge[][2] = {{50, 0}, {42, 70}, {46, 100}, {33, 135}, {43, 150}, {50, 199}};
    for (std::size_t i = 1; i < std::size(kEdge); ++i) {
        drawLine(kEdge[i - 1][0], kEdge[i - 1][1], kEdge[i][0], kEdge[i][1], 1);
    }
    drawLine(50, 0, 50, 199, 1);
    floodFill(45, 70, 1);
    fillBox(50, 0, 319, 199, 1);
}

void cutNotch() {
    drawLine(320, 40, 310, 100, 0);
    drawLine(310, 100, 320, 130, 0);
    floodFill(315, 100, 0);
}

}  // namespace

void paintFanBackdrop() {
    clearScreen();
    const PcxSize size = loadPcx256("ZB3SM.PCX", PictureA);
    writeDacRange(0, 255);
    drawPictureStrip(size);
    writeFanFieldColour(FanPhases[0]);
    fillTornField();
    cutNotch();
    writeFanRamp(FanPhases[0]);
    blockCopy(screenAt(0), BackPage.at(0), 64000, 0);
    ScreenTarget = WorkPage;
}

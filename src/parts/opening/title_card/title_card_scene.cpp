#include "display/display.h"
#include "display/draw.h"
#include "parts/opening/opening_scenes.h"
#include "parts/opening/title_card/vusk_title.h"

namespace {

// The numeral 2 right of the title: three arcs, each traced four times side
// by side, the last copy darker so that it shows as an edge.
void drawNumeralTwo() {
    for (int i = 0; i <= 3; ++i) {
        const int colour = i < 3 ? 13 : 5;
        drawCircle(478 + i, 200, 50, colour, Arc{5.4978f, 3.14159f});
        drawCircle(461 + i, 190, 64, colour, Arc{4.7124f, 5.8905f});
        drawCircle(478 + i, 250, 50, colour, Arc{5.8905f, 4.1233f}, 0.19635f);
    }
}

}  // namespace

void titleCardScene() {
    clearScreen();
    floodFill(0, 0, 15);
    resetPalette();
    for (const auto& glyph : kTitleGlyphs) {
        drawStrokes(glyph, 0, 0, 0);
        pauseSeconds(1);
    }
    drawNumeralTwo();
    pauseSeconds(1);
}

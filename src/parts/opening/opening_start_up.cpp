#include "display/display.h"
#include "display/draw.h"
#include "parts/opening/opening_scenes.h"
#include "parts/opening/opening_tables.h"

void openingStartUp() {
    setDisplayMode(DisplayMode::Graphics640x480);
    clearScreen();
    createOpeningTables();
    randomize(secondsClock());
}

#include "parts/middle/credits/credits_part.h"

#include <algorithm>

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/pcx.h"
#include "parts/middle/credits/credit_effects.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

constexpr int kWipeColour = 91;
constexpr std::int16_t kFirstNameRow = 40;
constexpr std::int16_t kSecondNameRow = 60;

// The panel right-aligned in BackPage, all but its last column, so that
// column 319 keeps what it held.
void placePanel(int width) {
    for (int y = 0; y < 200; ++y) {
        blockCopy(PictureA.row(y), BackPage.at(y * 320 + 320 - width), std::uint16_t(width - 1), 0);
    }
}

// A solid block grows from the right edge over the panel's columns in 500 ms.
void wipePanel(int width) {
    CountdownTimer::set(1, 500);
    int edge = 0;
    do {
        const int t = CountdownTimer::read(1);
        edge = numeric::roundInt(t * double(width) / 500 + (319 - width));
        fillBox(edge, 0, 319, 199, kWipeColour);
    } while (edge > 319 - width);
}

// Columns 0..last of every BackPage row back to 0, for the next group.
void clearTextArea(int last) { fillRows(BackPage.at(0), last + 1, 200, 0); }

}  // namespace

void creditsPart() {
    clearScreen();
    loadPcx16("ARTDI012.PCX", FontPicture);
    writeDacRange(1, 15);
    const int width = loadPcx256("CREDITS.PCX", PictureA).width;
    writeDacRange(16, 255);
    placePanel(width);
    wipePanel(width);

    for (std::size_t group = 0; group < CreditGroups.size(); ++group) {
        const CreditGroup& g = CreditGroups[group];
        slideHeading(g.heading);
        bounceName(g.first_name, kFirstNameRow);
        bounceName(g.second_name, kSecondNameRow);
        // The last group's texts stay in BackPage for the next part to find.
        if (group + 1 < CreditGroups.size()) clearTextArea(319 - width);
    }
    fillBox(0, 0, 319 - width, 199, 0);
    releasePicture(FontPicture);
    releasePicture(PictureA);
}

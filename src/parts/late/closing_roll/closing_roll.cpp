#include "parts/late/closing_roll/closing_roll.h"

#include <cstdint>

#include "display/cell_text.h"
#include "display/display.h"
#include "display/draw.h"
#include "display/page.h"
#include "display/pcx.h"
#include "parts/late/closing_roll/closing_text.h"
#include "stage/show_exit.h"
#include "stage/show_state.h"

static_assert(ClosingText.back().empty(), "the roll ends at the empty line");

namespace {

// Each text line takes 13 screen rows: 11 of glyphs and WorkPage rows 11 and 12,
// which nothing writes and which are still clear from start-up.
constexpr int kRowsPerLine = 13;

}  // namespace

void closingTextRoll() {
    clearScreen();
    loadPcx16("ARTDI012.PCX", FontPicture);
    writeDacRange(0, 15);
    for (std::size_t n = 0;; ++n) {
        const std::string_view line = ClosingText.at(n);
        drawCellText(FontPicture, WorkPage, line, 0, 0);  // the empty end line draws nothing
        for (int k = 0; k < kRowsPerLine; ++k) {
            blockCopy(screenAt(320), screenAt(0), 63680, 0);
            blockCopy(WorkPage.at(k * 320), screenAt(199 * 320), 320, 0);
            if (pollKey() == "\x1b") signOff();  // other keys are dropped
        }
        if (line.empty()) signOff();
    }
}

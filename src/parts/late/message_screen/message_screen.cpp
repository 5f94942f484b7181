/*
 * Shows one recipient's message over a picture and ends the program's run through signOff.
 * messageScreen first copies the message into MessageLines, then loads the picture and the font
 * and recolours the font before any text is drawn. The order of loading matters: the picture's
 * colours 0..239 go to the DAC before the font is loaded, and setColours then takes palette
 * entries 1..14 as the font's.
 */
#include "parts/late/message_screen/message_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/pcx.h"
#include "parts/late/font_sheet.h"
#include "parts/late/marker_file.h"
#include "parts/late/message_screen/message_text.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/show_exit.h"
#include "stage/show_state.h"

namespace {

constexpr int kFontBase = 240;  // glyph pixels are drawn in colours 240..255
constexpr int kPictureLeft = 100;
constexpr int kPictureTop = 10;

// White for the screen and the glyph background; the font's colours with red
// and blue inverted and green lifted, so they read on white.
void setColours() {
    for (int k = 1; k <= 14; ++k) {
        // Green keeps to 42..63: a component of 63 gives 42 and 0 gives 63.
        const int green = numeric::roundInt(63 - DacPalette(k, 2) / 3.0);
        writeDacEntry(kFontBase + k, 63 - DacPalette(k, 1), green, 63 - DacPalette(k, 3));
    }
    // Colour 0 is the screen, 240 and 255 are glyph pixels 0 and 15 after the shift.
    for (int colour : {0, kFontBase, 255}) writeDacEntry(colour, 63, 63, 63);
}

// Must run once per loaded font: the pixels are bytes, so a second pass would wrap 240 to 224.
// Rows are stepped by stride, which may differ from width.
void shiftFontColours() {
    for (int y = 0; y < FontPicture.height; ++y) {
        for (int x = 0; x < FontPicture.width; ++x) {
            FontPicture.pixels[std::size_t(y) * FontPicture.stride + x] += kFontBase;
        }
    }
    auto& m = platform::machine();
    m.chargeEach(m.cost().ram_byte_copied, std::int64_t(FontPicture.width) * FontPicture.height);
}

// The picture from (100, 10) without its last 100 columns and 10 rows; a
// picture larger than 320 x 200 is cut at the screen's edges.
void showPicture(const PcxSize& size) {
    // A 320 x 200 picture shows its columns 0..219 and rows 0..189.
    const int columns = std::min(size.width - kPictureLeft, 320 - kPictureLeft);
    const int rows = std::min(size.height - kPictureTop, 200 - kPictureTop);
    // A negative count would turn into a huge one in the 16-bit cast below: -10 becomes 65526.
    if (columns <= 0) return;
    for (int y = 0; y < rows; ++y) {
        blockCopy(PictureA.row(y), screenAt((y + kPictureTop) * 320 + kPictureLeft),
                  std::uint16_t(columns), 0);
    }
}

}  // namespace

// RecipientMessage is a 0-based line of MessageText, while MessageLines is filled from 1. A
// message that reaches the end of either array before its empty line raises the run-time error.
void readMessage() {
    for (std::size_t i = 1;; ++i) {
        const std::int64_t line = std::int64_t(RecipientMessage) + std::int64_t(i) - 1;
        if (i >= MessageLines.size() || line < 0 || line >= std::int64_t(MessageText.size())) {
            throw platform::RuntimeError("message out of range");
        }
        MessageLines[i] = MessageText[std::size_t(line)];
        if (MessageLines[i].empty()) return;
    }
}

void messageScreen() {
    createMarkerFile();
    readMessage();
    const PcxSize size = loadPcx256("ZB3CIRC2.PCX", PictureA);
    writeDacRange(0, 239);
    loadPcx16("ARTDI012.PCX", FontPicture);
    setColours();
    shiftFontColours();
    showPicture(size);

    drawTextToScreen("Message for: ", 94, 5);
    drawTextToScreen(RecipientName + " / " + RecipientGroup, 5, 20);
    for (std::size_t i = 1; i < MessageLines.size(); ++i) {
        drawTextToScreen(MessageLines[i], 5, std::int16_t(13 * i + 27));
        if (MessageLines[i].empty()) break;
    }
    // Other keys are read and dropped.
    while (pollKey() != "\x1b") {
    }
    // messageScreen is declared [[noreturn]], so signOff must not come back.
    signOff();
}

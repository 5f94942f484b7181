#include "parts/late/silent_screen/silent_screen.h"

#include <cstdint>

#include "display/display.h"
#include "display/draw.h"
#include "display/glyph_sheet.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/pcx.h"
#include "parts/late/font_sheet.h"
#include "parts/late/marker_file.h"
#include "parts/late/silent_screen/silent_message.h"
#include "stage/show_exit.h"
#include "stage/show_state.h"

namespace {

constexpr int kBandTop = 170;

// Colour 0 white; the font's colours 1..13 with their green lifted towards white.
void setTextColours() {
    writeDacEntry(0, 63, 63, 63);
    for (int k = 1; k <= 13; ++k) {
        const int green = numeric::roundInt(63 - DacPalette(k, 2) / 3.0);
        writeDacEntry(k, DacPalette(k, 1), green, DacPalette(k, 3));
    }
}

// Feeds the glyph packed at the start of WorkPage into the band column by
// column, each band row moving one pixel left before its new pixel enters at 319.
void feedGlyph() {
    for (int c = 0; c < kGlyphSize; ++c) {
        for (int r = 0; r < kGlyphSize; ++r) {
            const std::int64_t row = std::int64_t(kBandTop + r) * 320;
            blockCopy(screenAt(row + 1), screenAt(row), 319, 0);
            setPixel(319, kBandTop + r, WorkPage.memory[std::size_t(kGlyphSize * r + c)]);
        }
    }
}

}  // namespace

void mosaicPass(int z) {
    for (int y = 0; y <= PictureA.height - 1; y += z) {
        for (int x = 0; x <= PictureA.width - 1; x += z) {
            fillBox(x, y, x + z, y + z, PictureA.at(x, y));
        }
    }
}

void silentScreen() {
    createMarkerFile();
    setDisplayMode(DisplayMode::Graphics320x200);
    const PcxSize size = loadPcx256("NOSOUND.PCX", PictureA);
    writeDacRange(16, 255);
    loadPcx16("ARTDI012.PCX", FontPicture);
    setTextColours();

    for (int z = size.width - 1; z >= 1; --z) mosaicPass(z);
    for (std::size_t i = 0;; i = (i + 1) % SilentMessage.size()) {
        unpackGlyph(SilentMessage.substr(i, 1));
        feedGlyph();
        if (pollKey() == "\x1b") break;  // other keys are dropped
    }
    for (int z = 1; z <= size.width - 1; ++z) mosaicPass(z);
    signOff();
}

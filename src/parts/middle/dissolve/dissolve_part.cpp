#include "parts/middle/dissolve/dissolve_part.h"

#include <algorithm>
#include <cmath>

#include "display/display.h"
#include "display/draw.h"
#include "display/frame_scope.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/pcx.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

using numeric::roundInt;

namespace {

constexpr int kQuoteStride = 320;  // the quote is read as 320-byte rows

// Colour 0 from the landscape's sky (30, 40, 63) down to black in about 1 s.
void fadeSky() {
    CountdownTimer::set(1, 1000);
    CountdownTimer::pollRounds(1, [](std::uint16_t t) {
        const int level = std::min<int>(roundInt(t / 15.625), 63);
        writeDacEntry(0, roundInt(30.0 * level / 63), roundInt(40.0 * level / 63), roundInt(63.0 * level / 63));
        return level != 0;
    });
}

// Pictures are placed at the screen's top-left corner and must fit on it.
void requireOnScreen(const PcxSize& size) {
    if (size.width > 320 || size.height > 200) {
        throw platform::RuntimeError("picture larger than the screen");
    }
}

// The chance in percent, 0..100, that a row is copied in this frame.
int dissolveChance() {
    return roundInt((32767 - CountdownTimer::read(1)) / 100.0);
}

// Copies a picture row to the same row of WorkPage with probability p / 100,
// drawn anew for every row of every frame.
void copyRowAtRandom(PcxPicture& picture, int width, int p, int row) {
    if (p > std::floor(rnd() * 100.0)) {
        blockCopy(picture.row(row), WorkPage.at(row * 320), std::uint16_t(width), 0);
    }
}

// Every picture row, each copied at random.
void copyRowsAtRandom(PcxPicture& picture, const PcxSize& size, int p) {
    for (int r = 0; r < size.height; ++r) copyRowAtRandom(picture, size.width, p, r);
}

// The picture dissolving in over BackPage, with overlay() drawn over it in
// every frame. Another frame follows while p < 100, read first; it copies the
// unchanged BackPage over all of WorkPage and then all of WorkPage to the
// screen, and the picture rows and the overlay lie inside the picture.
template <typename Overlay>
void dissolve(PcxPicture& picture, const PcxSize& size, Overlay&& overlay) {
    CountdownTimer::set(1, 32767);
    int p = 0;
    do {
        p = dissolveChance();
        FrameScope frame(p < 100);
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        copyRowsAtRandom(picture, size, p);
        overlay();
        blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
    } while (p < 100);
}

void dissolveLogoUnderQuote(const PcxSize& logo, const PcxSize& quote) {
    // Every quote byte the overlay reads must lie inside the quote picture.
    const int quote_rows = std::min<int>(logo.height, quote.height);
    if (quote_rows > 0 && std::size_t(quote_rows - 1) * kQuoteStride + std::size_t(logo.width) >
                              PictureB.pixels.size()) {
        throw platform::RuntimeError("quote picture too small");
    }
    // The quote over the logo, colour 0 transparent: each row over its own
    // row of the logo.
    dissolve(PictureA, logo,
             [&] { copyOpaqueRows(PictureB.row(0), kQuoteStride, WorkPage.at(0), logo.width, quote_rows); });
}

void dissolveFigure(const PcxSize& figure) {
    dissolve(PictureB, figure, [] {});
}

}  // namespace

void dissolvePart() {
    fadeSky();
    clearScreen();

    // The logo is shown in the quote's colours: its own palette is overwritten.
    const PcxSize logo = loadPcx256("DAZOZEZO.PCX", PictureA);
    requireOnScreen(logo);
    const PcxSize quote = loadPcx256("RXQUOTE.PCX", PictureB);
    writeDacRange(0, 255);
    dissolveLogoUnderQuote(logo, quote);
    blockCopy(screenAt(0), BackPage.at(0), 64000, 0);
    releasePicture(PictureA);
    releasePicture(PictureB);

    // Colours 0..95 keep the quote's palette.
    const PcxSize figure = loadPcx256("ZB3DUDE.PCX", PictureB);
    requireOnScreen(figure);
    writeDacRange(96, 255);
    dissolveFigure(figure);
    blockCopy(WorkPage.at(0), BackPage.at(0), 64000, 0);
    releasePicture(PictureB);
}

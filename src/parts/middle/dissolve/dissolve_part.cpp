#include "parts/middle/dissolve/dissolve_part.h"

#include <algorithm>
#include <cmath>

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/pcx.h"
#include "display/unseen_frame.h"
#include "parts/middle/frame_copy.h"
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
// drawn anew for every row of every frame; undrawn, only charges the copy.
void copyRowAtRandom(PcxPicture& picture, int width, int p, int row, bool drawn) {
    if (p > std::floor(rnd() * 100.0)) {
        frameCopy(drawn, picture.row(row), WorkPage.at(row * 320), std::uint16_t(width), 0);
    }
}

// Both dissolves: a frame nobody sees goes undrawn when another one follows
// (p < 100, read before drawing). That frame copies the unchanged BackPage
// over all of WorkPage and then all of WorkPage to the screen; the picture
// rows and the quote lie inside the 320 x 200 picture. The undrawn frame
// charges every copy, draws the same random numbers and fails alike on a
// picture row out of range.
bool drawnFrame(int p) { return !(frameUnseen() && p < 100); }

// The quote over the logo, colour 0 transparent.
void overlayQuoteRow(int row, int width) {
    const std::uint8_t* quote = PictureB.pixels.data() + std::size_t(row) * kQuoteStride;
    std::uint8_t* work = WorkPage.memory.data() + std::size_t(row) * 320;
    copyOpaqueRow(quote, work, width);
}

void dissolveLogoUnderQuote(const PcxSize& logo, const PcxSize& quote) {
    // Every quote byte the overlay reads must lie inside the quote picture.
    const int quote_rows = std::min<int>(logo.height, quote.height);
    if (quote_rows > 0 && std::size_t(quote_rows - 1) * kQuoteStride + std::size_t(logo.width) >
                              PictureB.pixels.size()) {
        throw platform::RuntimeError("quote picture too small");
    }
    auto& m = platform::machine();
    CountdownTimer::set(1, 32767);
    int p = 0;
    do {
        p = dissolveChance();
        const bool drawn = drawnFrame(p);
        frameCopy(drawn, BackPage.at(0), WorkPage.at(0), 64000, 0);
        for (int r = 0; r < logo.height; ++r) {
            copyRowAtRandom(PictureA, logo.width, p, r, drawn);
            if (drawn && r < quote.height) overlayQuoteRow(r, logo.width);
        }
        m.chargeEach(m.cost().ram_byte_copied, std::int64_t(quote_rows) * logo.width);
        frameCopy(drawn, WorkPage.at(0), screenAt(0), 64000, 0);
    } while (p < 100);
}

void dissolveFigure(const PcxSize& figure) {
    CountdownTimer::set(1, 32767);
    int p = 0;
    do {
        p = dissolveChance();
        const bool drawn = drawnFrame(p);
        frameCopy(drawn, BackPage.at(0), WorkPage.at(0), 64000, 0);
        for (int r = 0; r < figure.height; ++r) copyRowAtRandom(PictureB, figure.width, p, r, drawn);
        frameCopy(drawn, WorkPage.at(0), screenAt(0), 64000, 0);
    } while (p < 100);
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

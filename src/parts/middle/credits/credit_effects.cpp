#include "parts/middle/credits/credit_effects.h"

#include <cmath>

#include "display/cell_text.h"
#include "display/frame_scope.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/trigonometry.h"
#include "platform/errors.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

using numeric::floorInt;
using numeric::roundInt;

std::array<bool, kMaxNameLength> LandedFlags{};

namespace {

constexpr std::int16_t kHeadingRow = 10;
constexpr int kRestingX = 80;

// The effects' frames: each loop's end is decided by the time read at the
// frame's start. A frame copies the unchanged BackPage over all of WorkPage
// and then all of WorkPage to the screen; the texts lie on rows 0..80, inside
// the picture. The last frame is kept in BackPage.
void restoreBackground() { blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0); }
void showWorkPage() { blockCopy(WorkPage.at(0), screenAt(0), 64000, 0); }
void keepWorkPage() { blockCopy(WorkPage.at(0), BackPage.at(0), 64000, 0); }

void drawHeadingFrame(std::string_view text, std::int16_t x) {
    restoreBackground();
    drawCellText(FontPicture, WorkPage, text, x, kHeadingRow);
    showWorkPage();
}

// The name's letters at s: past its final column a letter hops in place
// until a frame finds it at the bottom of a hop; from then on it stays down.
void drawLetters(std::string_view text, std::int16_t row, float s) {
    for (std::size_t d = 0; d < text.size(); ++d) {
        float px = float(11 * int(d) + double(s));
        const int hop = LandedFlags[d] ? 0 : roundInt(std::fabs(numeric::sin(px / 5.0) * 10));
        if (s > 80) {
            if (hop == 0) LandedFlags[d] = true;
            px = float(11 * int(d) + kRestingX);
        }
        drawCellText(FontPicture, WorkPage, text.substr(d, 1), floorInt(px), std::int16_t(row - hop));
    }
}

}  // namespace

void slideHeading(std::string_view text) {
    CountdownTimer::set(1, 700);
    int elapsed = 0;
    do {
        elapsed = 700 - CountdownTimer::read(1);
        FrameScope frame(elapsed < 700);
        drawHeadingFrame(text, roundInt(elapsed / 5.4 - 50));
    } while (elapsed < 700);

    // Two swings to the left and back, 10 pixels in the first second and 2 in
    // the second; the first frame at rest ends the effect.
    CountdownTimer::set(1, 10000);
    int amplitude = 0;
    do {
        elapsed = 10000 - CountdownTimer::read(1);
        const float a = float((elapsed % 1000) / 318.0 - 1.57);
        amplitude = elapsed < 1000 ? 10 : elapsed < 2000 ? 2 : 0;
        FrameScope frame(amplitude >= 2);
        drawHeadingFrame(text, roundInt(kRestingX - numeric::cos(a) * amplitude));
    } while (amplitude >= 2);
    keepWorkPage();
}

void bounceName(std::string_view text, std::int16_t row) {
    if (text.size() > LandedFlags.size()) throw platform::RuntimeError("name too long");
    LandedFlags.fill(false);
    CountdownTimer::set(1, 3000);
    int elapsed = 0;
    do {
        elapsed = 3000 - CountdownTimer::read(1);
        FrameScope frame(elapsed != 3000);
        restoreBackground();
        drawLetters(text, row, float(elapsed / 17.0 - 80));
        showWorkPage();
    } while (elapsed != 3000);
    keepWorkPage();
}

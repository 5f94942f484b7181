#include "parts/late/greetings_ring/greetings_ring_part.h"

#include <string>

#include "display/display.h"
#include "display/draw.h"
#include "display/page.h"
#include "display/pcx.h"
#include "parts/late/greetings_ring/greetings_text.h"
#include "parts/late/greetings_ring/ring_frame.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

constexpr std::size_t kWindow = 30;
constexpr int kRingX0 = 108, kRingY0 = 40;
constexpr int kFontColours = 80;

}  // namespace

void greetingsRingPart() {
    clearScreen();
    BackPage.clear();
    ScreenTarget = WorkPage;
    loadPcx256("ZB3-4.PCX", PictureA);
    writeDacRange(0, kFontColours - 1);
    loadPcx16("ARTDI012.PCX", FontPicture);
    for (int k = 0; k < 16; ++k) {
        writeDacEntry(k + kFontColours, DacPalette(k, 1), DacPalette(k, 2), DacPalette(k, 3));
    }
    const std::string text = buildGreetingsText();
    CountdownTimer::set(2, 30000);
    // Every window start up to the last one that still shows the final "!".
    const std::string_view line = text;
    const std::size_t windows = line.size() - kGreetingsMargin;
    for (std::size_t start = 0; start < windows; ++start) {
        ringFrame(line.substr(start, kWindow), kRingX0, kRingY0, start + 1 < windows);
        if (!pollKey().empty()) break;
    }
    releasePicture(PictureA);
    releasePicture(FontPicture);
}

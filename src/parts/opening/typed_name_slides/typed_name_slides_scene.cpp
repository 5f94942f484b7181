#include <algorithm>
#include <string_view>

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "parts/opening/opening_scenes.h"
#include "parts/opening/opening_tables.h"
#include "parts/opening/zb3_logo.h"
#include "platform/machine.h"

namespace {

// The trailing blank clears the cell the previous step's last letter stood in.
constexpr std::string_view kGroupName = "quorvant ";
constexpr int kTypingSteps = 53;
constexpr int kNameRow = 20;

// One screen area lifted into an area buffer and put back, step by step,
// 4 pixels higher and `dx` (-1, 0, 1) times 2.8 pixels across, rounded.
struct Slide {
    LogoCell area;
    int steps;
    int dx;
    float pause_after;
};
constexpr Slide kSlides[4] = {
    {kLogoCells[0], 34, 1, 0.2f},
    {kLogoCells[1], 33, 0, 0.2f},
    {kLogoCells[2], 33, -1, 0.2f},
    {{200, 300, 450, 330}, 35, 0, 1.0f},
};

}  // namespace

void typeGroupName() {
    for (int k = 1; k <= kTypingSteps; ++k) {
        locateText(kNameRow, 81 - k);
        setTextColour(15);
        printText(kGroupName.substr(0, std::min<std::size_t>(k, kGroupName.size())), true);
        platform::machine().spin(1000);
    }
    pauseSeconds(1);
}

void slideTitleBlock() {
    for (int i = 0; i < 4; ++i) {
        const Slide& slide = kSlides[i];
        AreaBuffer& buffer = AreaBuffers[i];
        saveRect(slide.area.x1, slide.area.y1, slide.area.x2, slide.area.y2, buffer);
        int x = slide.area.x1, y = slide.area.y1;
        for (int step = 1; step <= slide.steps; ++step) {
            y -= 4;
            if (slide.dx != 0) x = numeric::roundInt(x + slide.dx * 2.8);
            restoreRect(x, y, buffer);
        }
        pauseSeconds(slide.pause_after);
    }
}

void typedNameAndSlidesScene() {
    typeGroupName();
    slideTitleBlock();
}

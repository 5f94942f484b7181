#include "parts/opening/attribute_colour.h"
#include "parts/opening/opening_scenes.h"
#include "platform/machine.h"

namespace {

// Each fade step is followed by the original's empty counting loop.
template <typename Step>
void busyTimedFade(Step step) {
    for (int level = 1; level <= 63; ++level) {
        step(level);
        platform::machine().spin(20000);
    }
}

}  // namespace

void whitenBackground(int level) {
    setAttributeRgb(0, level, level, level);
}

void whitenBrightAttributes(int level) {
    setAttributeRgb(12, 63, level, level);
    setAttributeRgb(10, level, 63, level);
    setAttributeRgb(9, level, level, 63);
}

// The dark attributes keep a raised component of 48..63 while they whiten, in
// red for attribute 1, green for 2 and blue for 4.
void whitenDarkAttributes(int level) {
    const int raised = level / 4 + 48;
    setAttributeRgb(1, raised, level, level);
    setAttributeRgb(2, level, raised, level);
    setAttributeRgb(4, level, level, raised);
}

void fadeEverythingToWhite() {
    busyTimedFade(whitenBackground);
    busyTimedFade(whitenBrightAttributes);
    busyTimedFade(whitenDarkAttributes);
}

/*
 * Lays the mascot's ten colour ramps one after another into a palette, starting at the entry the
 * caller names. A local counter moves past each ramp once it is written, so the order of the calls
 * alone decides where a colour lands. The two chrome ramps come from chromeMetal and follow any
 * change made there.
 */
#include "mascot_palette.h"

#include "materials.h"

namespace paint {

void fillMascotRamps(Palette& p, int first) {
    int at = first;
    // The counts must add up to kMascotRampEntries, 16+10+8+8+8+4+4+4+4+13 = 79, because the
    // message palette starts its next ramp from that constant.
    auto ramp = [&](int count, const Gradient& g) {
        fillRamp(p, at, count, g);
        at += count;
    };
    ramp(16, Gradient{{0.0f, {14, 5, 5}},
                      {0.2f, {26, 11, 10}},
                      {0.5f, {46, 28, 22}},
                      {0.75f, {62, 45, 34}},
                      {0.9f, {63, 56, 46}},
                      {1.0f, {63, 62, 58}}});
    ramp(10, Gradient{{0.0f, {1, 1, 5}},
                      {0.25f, {3, 4, 14}},
                      {0.55f, {9, 16, 38}},
                      {0.8f, {16, 30, 58}},
                      {1.0f, {46, 60, 63}}});
    ramp(8,
         Gradient{
             {0.0f, {1, 0, 3}}, {0.3f, {6, 4, 12}}, {0.65f, {20, 14, 30}}, {1.0f, {50, 36, 60}}});
    ramp(8, Gradient{{0.0f, {12, 12, 20}}, {0.4f, {28, 28, 40}}, {1.0f, {63, 63, 63}}});
    ramp(8, Gradient{{0.0f, {28, 30, 42}}, {1.0f, {63, 63, 63}}});
    ramp(4, Gradient{{0.0f, {1, 2, 4}}, {0.6f, {6, 26, 34}}, {1.0f, {24, 44, 50}}});
    ramp(4, Gradient{{0.0f, {2, 1, 6}}, {0.5f, {22, 4, 6}}, {1.0f, {44, 12, 14}}});
    ramp(4, chromeMetal().sky);
    ramp(4, chromeMetal().ground);
    ramp(13, Gradient{{0.0f, {16, 6, 20}},
                      {0.4f, {34, 14, 42}},
                      {0.75f, {52, 30, 60}},
                      {1.0f, {63, 56, 63}}});
}

}  // namespace paint

#include "parts/middle/orbits/orbit_part.h"

#include <array>
#include <cmath>

#include "display/display.h"
#include "display/draw.h"
#include "display/frame_scope.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/trigonometry.h"
#include "parts/middle/orbits/orbit_dots.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

using numeric::roundInt;

namespace {

constexpr int kDots = 300;
constexpr int kCentreColour = 28;
constexpr int kArmColour = 9;

// Radii 1..121.
struct OrbitDot {
    std::int16_t x_radius;
    std::int16_t y_radius;
    float start_angle;
};

// A dot whose centre row is 0 or less, or 199 or more, is left out whole, so
// its arms stay on the page.
void drawDot(const OrbitDot& dot, float spin) {
    const numeric::SinCos angle = numeric::sinCos(double(dot.start_angle) + spin);
    const int y = roundInt(angle.sin * dot.y_radius + 100);
    if (y <= 0 || y >= 199) return;
    const int x = roundInt(angle.cos * dot.x_radius + 160);
    plotDot(x, y, kCentreColour, kArmColour);
}

void drawDots(const std::array<OrbitDot, kDots>& dots, int n, float spin) {
    for (int i = 0; i < n; ++i) drawDot(dots[std::size_t(i)], spin);
}

}  // namespace

void orbitPart() {
    CountdownTimer::set(1, 32767);
    ScreenTarget = WorkPage;

    std::array<OrbitDot, kDots> dots;
    for (OrbitDot& dot : dots) {
        dot.x_radius = roundInt(rnd() * 120.0 + 1);
        dot.y_radius = roundInt(rnd() * 120.0 + 1);
        dot.start_angle = float(rnd() * 6.28);
    }
    writeDacEntry(kCentreColour, 45, 45, 50);
    writeDacEntry(kArmColour, 30, 30, 60);

    int t = 0;
    do {
        // Another frame follows while t >= 23000 unless the Esc test finds a
        // key, and keys come only when the host looks. The next frame copies
        // the unchanged BackPage over all of WorkPage and then all of WorkPage
        // to the screen; the dots lie inside the picture.
        FrameScope frame;
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        t = CountdownTimer::read(1);
        frame.decide(t >= 23000 && platform::machine().keyboard.size() == 0);
        drawDots(dots, orbitDotCount(t), orbitSpin(t));
        blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
        if (pollKey() == "\x1b") break;
    } while (t >= 23000);
}

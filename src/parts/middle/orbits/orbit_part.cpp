#include "parts/middle/orbits/orbit_part.h"

#include <array>
#include <cmath>

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/trigonometry.h"
#include "display/unseen_frame.h"
#include "parts/middle/frame_copy.h"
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
    const double angle = double(dot.start_angle) + spin;
    const int y = roundInt(numeric::sin(angle) * dot.y_radius + 100);
    if (y <= 0 || y >= 199) return;
    const int x = roundInt(numeric::cos(angle) * dot.x_radius + 160);
    plotDot(x, y, kCentreColour);
    plotDot(x + 1, y, kArmColour);
    plotDot(x - 1, y, kArmColour);
    plotDot(x, y + 1, kArmColour);
    plotDot(x, y - 1, kArmColour);
}

// The pixels drawDot would write for the first n dots. Every dot's column is
// 39 or more (horizontal radius at most 121), so a dot drawn writes all five;
// a dot whose whole ellipse lies on the rows 2..198 (vertical radius at most
// 98) is drawn at every angle.
std::int64_t dotPixels(const std::array<OrbitDot, kDots>& dots, int n, float spin) {
    std::int64_t pixels = 0;
    for (int i = 0; i < n; ++i) {
        const OrbitDot& dot = dots[std::size_t(i)];
        if (dot.y_radius > 98) {
            const int y = roundInt(numeric::sin(double(dot.start_angle) + spin) * dot.y_radius + 100);
            if (y <= 0 || y >= 199) continue;
        }
        pixels += 5;
    }
    return pixels;
}

// Charges `pixels` pokePixel calls into ScreenTarget, each charged on its own,
// in batches that end at the same sync points.
void chargeSinglePixels(std::int64_t pixels) {
    auto& m = platform::machine();
    const std::int64_t each = ScreenTarget.pokeCostPs();
    while (pixels > 0) {
        const std::int64_t n = m.clock.chargesToSync(each, pixels);
        m.charge(each * n);
        pixels -= n;
    }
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
        // A frame nobody sees goes undrawn when another one certainly follows:
        // t >= 23000, read before drawing, and no key waits, so the Esc test
        // finds none (keys come only when the host looks). That frame copies
        // the unchanged BackPage over all of WorkPage and then all of WorkPage
        // to the screen; the dots lie inside the picture. The undrawn frame
        // charges both copies and every dot pixel, with the same sync points.
        // BackPage's copy comes before the timer read: when unseen it is
        // charged first and its bytes moved only if the frame is drawn after all.
        const bool unseen = frameUnseen();
        frameCopy(!unseen, BackPage.at(0), WorkPage.at(0), 64000, 0);
        t = CountdownTimer::read(1);
        const bool drawn = !(unseen && t >= 23000 && platform::machine().keyboard.size() == 0);
        if (unseen && drawn) copyChargedBytes(BackPage, WorkPage, 64000);
        const int n = orbitDotCount(t);
        const float spin = orbitSpin(t);
        if (drawn) {
            for (int i = 0; i < n; ++i) drawDot(dots[std::size_t(i)], spin);
        } else {
            chargeSinglePixels(dotPixels(dots, n, spin));
        }
        frameCopy(drawn, WorkPage.at(0), screenAt(0), 64000, 0);
        if (pollKey() == "\x1b") break;
    } while (t >= 23000);
}

#include "parts/middle/checkerboards/checker_layers.h"

#include <algorithm>
#include <cmath>

#include "display/draw.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/trigonometry.h"
#include "platform/machine.h"
#include "stage/show_state.h"

using numeric::roundInt;

// Reals follow the show's rule (display/numeric.h): stored in a real (a, d)
// they are single precision, and a square's edge round(v / d) rounds the
// quotient itself, not its single-precision value (for d = 1.2 the two differ
// on 36 of the 807 edge values phase 1 draws). In double an integer over a
// single is a half exactly or at least 2^-25 away from one.

namespace {

constexpr int kTile = 80;
constexpr double kHalfPi = 1.57;  // as the show writes it, not pi / 2
constexpr int kOverlayLeft = 210;
constexpr int kOverlayTop = 140;

// Where the boards stand at one moment: a common offset, the span of tile
// corners to draw (in layer units, before the offset), and each layer's distance.
struct Placement {
    int off_x = 0, off_y = 0;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    std::array<float, 3> distance = LayerDistance;
    int layers = 3;
    bool random_colours = false;
    bool overlay = false;
};

Placement placementAt(int t) {
    Placement p;
    if (t > 25230) {
        // The layers come in one by one, 1500 ms apart, sliding left one unit
        // per 10 ms; the offset jumps back by a tile every 80 units.
        p = {roundInt(t / 10.0) % kTile, 0, -160, 440, -120, 280};
        // Layer 1 is there from the first frame, even one that still reads 30000.
        p.layers = 1;
        for (int i = 2; i <= 3; ++i) p.layers += (30000 - t) / 1500.0 > i - 1;
    } else if (t >= 15181) {
        // A circle of radius 160 units, one turn per 5024 ms.
        const float a = float((32767 - t) % 5024 / 800.0);
        p = {roundInt((numeric::cos(a - kHalfPi) - 1) * 160), roundInt((numeric::sin(a - kHalfPi) - 1) * 160),
             -40, 640, -40, 520};
        p.overlay = true;
    } else if (t >= 5131) {
        // A circle of radius 40 units, one turn per 2512 ms, with all three
        // distances swinging together by sin(a).
        const float a = float((32767 - t) % 2512 / 400.0);
        p = {roundInt((numeric::cos(double(a)) - 1) * 40), roundInt((numeric::sin(double(a)) - 1) * 40),
             -40, 520, -120, 280};
        for (float& d : p.distance) d = float(d + numeric::sin(double(a)));
        p.random_colours = t < 12000;
        p.overlay = true;
    } else {
        // The boards recede, one unit of distance per 500 ms.
        p = {0, 0, 0, 320, -40, 200};
        for (float& d : p.distance) d = float(d + (5130 - t) / 500.0);
    }
    return p;
}

std::int16_t squareColour(const Placement& p, int layer) {
    return p.random_colours ? roundInt(rnd() * 255.0) : LayerColour[std::size_t(layer)];
}

// A tile's square edges on the screen, in one direction: units 0, 39, 40, 79.
struct TileEdges {
    int first_start, first_end, second_start, second_end;
};

TileEdges tileEdges(int v, double d) {
    auto screen = [d](int u) { return int(roundInt(u / d)); };
    return {screen(v), screen(v + 39), screen(v + 40), screen(v + 79)};
}

void square(const TileEdges& column, const TileEdges& row, bool second, std::int16_t colour) {
    if (second) {
        clippedBox(std::int16_t(column.second_start), std::int16_t(row.second_start),
                   std::int16_t(column.second_end), std::int16_t(row.second_end), colour);
    } else {
        clippedBox(std::int16_t(column.first_start), std::int16_t(row.first_start),
                   std::int16_t(column.first_end), std::int16_t(row.first_end), colour);
    }
}

// A tile's two squares: units 0..39 and 40..79 in both directions. The edges
// of each tile row are the same in every column: they are found once.
void drawLayer(const Placement& p, int layer) {
    const double d = p.distance[std::size_t(layer)];
    if (d <= 0.1) return;
    const int px = roundInt((d - 1) * 155), py = roundInt((d - 1) * 100);
    std::array<TileEdges, 16> rows;  // the spans hold at most 9 tiles
    std::size_t row_count = 0;
    for (int y = py + p.off_y + p.y0; y <= py + p.off_y + p.y1; y += kTile) {
        rows[row_count++] = tileEdges(y, d);
    }
    for (int x = px + p.off_x + p.x0; x <= px + p.off_x + p.x1; x += kTile) {
        const TileEdges column = tileEdges(x, d);
        for (std::size_t i = 0; i < row_count; ++i) {
            square(column, rows[i], false, squareColour(p, layer));
            square(column, rows[i], true, squareColour(p, layer));
        }
    }
}

// PictureB over WorkPage, colour 0 transparent; its size was checked at load.
void overlayPicture() {
    copyOpaqueRows(PictureB.row(0), PictureB.stride, WorkPage.at(kOverlayTop * 320 + kOverlayLeft), PictureB.width,
                   PictureB.height);
}

}  // namespace

void drawCheckerFrame(int t) {
    const Placement p = placementAt(t);
    for (int layer = 0; layer < p.layers; ++layer) drawLayer(p, layer);
    if (p.overlay) overlayPicture();
}

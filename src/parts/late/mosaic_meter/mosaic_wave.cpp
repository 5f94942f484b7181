#include "parts/late/mosaic_meter/mosaic_wave.h"

#include <algorithm>
#include <cstdint>

#include "display/draw.h"
#include "display/frame_scope.h"
#include "parts/late/mosaic_meter/mosaic_backlog.h"
#include "parts/late/mosaic_meter/mosaic_bands.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

using mosaic::BandBlocks;
using mosaic::Wave;

// What the blocks of a band cost in all: those whole on the screen alike, the
// few at its right and bottom edges one by one.
std::int64_t bandCost(const FillBoxBatch& boxes, int d, int size, BandBlocks b) {
    // Whole when x + size and y + size are on the screen too: x = d - m size
    // falls and y = m size grows with m.
    const int right_room = boxes.screenWidth() - 1 - size, bottom_room = boxes.screenHeight() - 1 - size;
    const int whole_from = std::max(b.first, d <= right_room ? 0 : (d - right_room + size - 1) / size);
    const int whole_to = std::min(b.last, bottom_room < 0 ? -1 : bottom_room / size);
    std::int64_t ps = 0;
    for (int m = b.first; m <= b.last; ++m) {
        if (m == whole_from && whole_from <= whole_to) {
            ps += boxes.cost(0, 0, size, size) * (whole_to - whole_from + 1);
            m = whole_to;
            continue;
        }
        const int y = m * size, x = d - y;
        ps += boxes.cost(x, y, x + size, y + size);
    }
    return ps;
}

// One pass with fillBox's charges, band by band: a band whose blocks reach no
// sync point is charged in one go and then drawn, the blocks of any other one
// by one. The pixels of a block land before its charge, as fillBox draws
// them, and no sync point comes between.
void drawWave(Wave wave) {
    FillBoxBatch boxes;
    mosaic::forEachBand(wave, [&boxes](int d, int size) {
        const BandBlocks b = mosaic::bandBlocks(d, size);
        if (b.first > b.last) return true;
        auto block = [d, size](int m) {
            const int y = m * size, x = d - y;
            return FillBoxBatch::Box{x, y, x + size, y + size, PictureA.at(x, y)};
        };
        if (boxes.addQuiet(bandCost(boxes, d, size, b))) {
            boxes.drawCharged(b.first, b.last, block);
            return true;
        }
        boxes.flush();
        for (int m = b.first; m <= b.last; ++m) {
            const FillBoxBatch::Box box = block(m);
            fillBox(box.x1, box.y1, box.x2, box.y2, box.colour);
        }
        return true;
    });
    boxes.flush();
}

}  // namespace

void drawMosaic(float phase, float amplitude) { drawWave({phase, amplitude}); }

void runMosaicWave() {
    static mosaic::Backlog backlog;  // kept, so that its storage is not allocated again
    backlog.clear();
    std::int16_t t = 0;
    do {
        // Another frame follows while t is at least 25000. The next one does
        // not cover the whole screen, so a frame that is not drawn is kept in
        // the backlog and painted before the next one that is; nothing reads
        // the screen during the wave, and the last frame is drawn.
        FrameScope frame;
        t = std::int16_t(CountdownTimer::read(1));
        frame.decide(t >= 25000);
        if (frame.drawn()) {
            backlog.paint();
        } else {
            backlog.add(t);
        }
        drawWave(mosaic::waveAt(t));
    } while (t >= 25000);
}

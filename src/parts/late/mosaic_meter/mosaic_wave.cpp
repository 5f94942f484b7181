#include "parts/late/mosaic_meter/mosaic_wave.h"

#include <cstdint>

#include "display/draw.h"
#include "display/frame_scope.h"
#include "parts/late/mosaic_meter/mosaic_backlog.h"
#include "parts/late/mosaic_meter/mosaic_bands.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

// One pass, band by band: a band's blocks are a run of boxes along its diagonal.
void drawWave(mosaic::Wave wave) {
    mosaic::forEachBand(wave, [](int d, int size) {
        const mosaic::BandBlocks b = mosaic::bandBlocks(d, size);
        const int y = b.first * size;
        fillBoxRun({d - y, y, -size, size, size, b.last - b.first + 1}, [](int x, int top) { return PictureA.at(x, top); });
        return true;
    });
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

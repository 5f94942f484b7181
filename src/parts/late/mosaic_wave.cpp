#include "parts/late/mosaic_wave.h"

#include <cmath>
#include <cstdint>

#include "display/draw.h"
#include "display/numeric.h"
#include "display/trigonometry.h"
#include "driver/countdown_timer.h"
#include "driver/show_driver.h"

void drawMosaic(float phase, float amplitude) {
    const int width = PictureA.width, height = PictureA.height;
    int k = 0;
    while (k <= 2 * width) {
        // k in radians: neighbouring bands get unrelated sizes.
        const int size = numeric::roundInt(std::fabs(numeric::sin(float(k) + phase) * amplitude) + 1);
        const int d = k + size - 1;
        for (int y = 0; y <= d; y += size) {
            const int x = d - y;
            if (x < width - 1 && y <= height - 1) {
                fillBox(x, y, x + size, y + size, PictureA.at(x, y));
            }
        }
        k = d + 1;
    }
}

void runMosaicWave() {
    std::int16_t t = 0;
    do {
        t = std::int16_t(CountdownTimer::read(1));
        const int u = 31700 - t;
        const float phase = float(u % 942) / 150;  // one turn every 942 ms
        const float amplitude = numeric::sin(float(u % 1884) / 300) * 4 + 6;
        drawMosaic(phase, amplitude);
    } while (t >= 25000);
}

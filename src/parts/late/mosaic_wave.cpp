#include "parts/late/mosaic_wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "display/draw.h"
#include "display/numeric.h"
#include "display/trigonometry.h"
#include "display/unseen_frame.h"
#include "driver/countdown_timer.h"
#include "driver/show_driver.h"

namespace {

struct Wave {
    float phase, amplitude;
};

// The wave's shape with t ms left on channel 1.
Wave waveAt(std::int16_t t) {
    const int u = 31700 - t;
    return {float(u % 942) / 150,                         // one turn every 942 ms
            numeric::sin(float(u % 1884) / 300) * 4 + 6};  // between 2 and 10
}

// The bands of anti-diagonals of one pass in drawing order: band(d, size) for
// the band whose blocks of `size` lie on diagonal d, until band returns false.
template <typename Band>
void forEachBand(Wave wave, Band&& band) {
    const int width = PictureA.width;
    int k = 0;
    while (k <= 2 * width) {
        // k in radians: neighbouring bands get unrelated sizes.
        const int size = numeric::roundInt(std::fabs(numeric::sin(float(k) + wave.phase) * wave.amplitude) + 1);
        const int d = k + size - 1;
        if (!band(d, size)) return;
        k = d + 1;
    }
}

// The blocks m = first..last of a band are those drawn, at (d - m size, m size):
// blocks at x >= W - 1 or y >= H are left out.
struct BandBlocks {
    int first, last;
};
BandBlocks bandBlocks(int d, int size) {
    const int width = PictureA.width, height = PictureA.height;
    const int first = d - width + 1 < 0 ? 0 : (d - width + 1) / size + 1;
    return {first, std::min(d / size, (height - 1) / size)};
}

// Every block of one pass in drawing order: block(x, y, size, colour) for the
// box from (x, y) to (x + size, y + size).
template <typename Block>
void forEachBlock(Wave wave, Block&& block) {
    forEachBand(wave, [&block](int d, int size) {
        const BandBlocks b = bandBlocks(d, size);
        for (int m = b.first; m <= b.last; ++m) {
            const int y = m * size, x = d - y;
            block(x, y, size, PictureA.at(x, y));
        }
        return true;
    });
}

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
// sync point is charged in one go and its blocks go to quiet(boxes, x, y,
// size), the blocks of any other one by one to single(boxes, x, y, size).
template <typename Quiet, typename Single>
void passBands(Wave wave, Quiet&& quiet, Single&& single) {
    FillBoxBatch boxes;
    forEachBand(wave, [&](int d, int size) {
        const BandBlocks b = bandBlocks(d, size);
        if (b.first > b.last) return true;
        const bool charged = boxes.addQuiet(bandCost(boxes, d, size, b));
        if (!charged) boxes.flush();
        for (int m = b.first; m <= b.last; ++m) {
            const int y = m * size, x = d - y;
            if (charged) {
                quiet(boxes, x, y, size);
            } else {
                single(boxes, x, y, size);
            }
        }
        return true;
    });
    boxes.flush();
}

void chargeWave(Wave wave) {
    passBands(
        wave, [](FillBoxBatch&, int, int, int) {},
        [](FillBoxBatch& boxes, int x, int y, int size) { boxes.chargeBox(x, y, x + size, y + size); });
}

// The pixels of a block land before its charge, as fillBox draws them, and no
// sync point comes between.
void drawWave(Wave wave) {
    passBands(
        wave,
        [](FillBoxBatch& boxes, int x, int y, int size) {
            boxes.drawCharged(x, y, x + size, y + size, PictureA.at(x, y));
        },
        [](FillBoxBatch&, int x, int y, int size) { fillBox(x, y, x + size, y + size, PictureA.at(x, y)); });
}

// Where a band of blocks is larger than the one before, its blocks leave gaps
// that show earlier frames, so a frame nobody sees cannot simply be left out:
// its time is kept and what it would have left is painted before the next
// frame that is drawn.
class Backlog {
public:
    void clear() { times_.clear(); }
    void add(std::int16_t t) { times_.push_back(t); }
    // The frames newest first, each pixel taking the last block over it in
    // the newest frame that covers it, until the screen is covered: what
    // drawing them in order leaves. The last few pixels, which older frames
    // may take long to reach, are looked up one by one.
    void paint() {
        if (times_.empty()) return;
        painter_.start();
        auto t = times_.rbegin();
        for (; t != times_.rend() && painter_.uncovered() > kFewPixels; ++t, painter_.nextFrame()) {
            forEachBlock(waveAt(*t), [this](int x, int y, int size, int colour) {
                painter_.fillBox(x, y, x + size, y + size, colour);
            });
        }
        if (painter_.uncovered() > 0) painter_.listUncovered(pixels_);
        for (; t != times_.rend() && !pixels_.empty(); ++t, painter_.nextFrame()) paintFew(waveAt(*t));
        times_.clear();
        pixels_.clear();
    }

private:
    static constexpr std::int64_t kFewPixels = 1024;
    struct Band {
        int d, size;
    };

    // The colour of the newest block of the pass over the pixel, or -1.
    int newestBlockOver(NewestFirstPainter::Pixel p) const {
        const int s = p.x + p.y;
        // Blocks of a band cover diagonals d to d + 2 size.
        auto band = std::upper_bound(bands_.begin(), bands_.end(), s, [](int v, const Band& b) { return v < b.d; });
        while (band != bands_.begin()) {
            --band;
            if (band->d + 2 * largest_ < s) return -1;
            const BandBlocks b = bandBlocks(band->d, band->size);
            // The later of the two blocks whose rows hold the pixel comes first.
            for (int m = p.y / band->size; m >= 0 && m * band->size + band->size >= p.y; --m) {
                const int y = m * band->size, x = band->d - y;
                if (m >= b.first && m <= b.last && p.x >= x && p.x <= x + band->size) return PictureA.at(x, y);
            }
        }
        return -1;
    }

    void paintFew(Wave wave) {
        int last = 0;
        for (const auto& p : pixels_) last = std::max(last, p.x + p.y);
        bands_.clear();
        largest_ = 0;
        forEachBand(wave, [this, last](int d, int size) {
            if (d > last) return false;  // its blocks lie past every pixel left
            bands_.push_back({d, size});
            largest_ = std::max(largest_, size);
            return true;
        });
        for (std::size_t i = pixels_.size(); i-- > 0;) {
            const int colour = newestBlockOver(pixels_[i]);
            if (colour < 0) continue;
            painter_.fillBox(pixels_[i].x, pixels_[i].y, pixels_[i].x, pixels_[i].y, colour);
            pixels_[i] = pixels_.back();
            pixels_.pop_back();
        }
    }

    std::vector<std::int16_t> times_;
    NewestFirstPainter painter_;
    std::vector<NewestFirstPainter::Pixel> pixels_;
    std::vector<Band> bands_;
    int largest_ = 0;
};

}  // namespace

void drawMosaic(float phase, float amplitude) { drawWave({phase, amplitude}); }

void chargeMosaic(float phase, float amplitude) { chargeWave({phase, amplitude}); }

void runMosaicWave() {
    static Backlog backlog;  // kept, so that its storage is not allocated again
    backlog.clear();
    std::int16_t t = 0;
    do {
        // A frame nobody sees goes undrawn when another certainly follows: one
        // does while t is at least 25000, read before drawing. Its boxes are
        // charged as when drawn; the screen, which nothing reads during the
        // wave, gets its pixels from the backlog before the next drawn frame,
        // so the last frame, always drawn, ends on the drawn screen.
        const bool unseen = frameUnseen();
        t = std::int16_t(CountdownTimer::read(1));
        const Wave wave = waveAt(t);
        if (unseen && t >= 25000) {
            chargeWave(wave);
            backlog.add(t);
        } else {
            backlog.paint();
            drawWave(wave);
        }
    } while (t >= 25000);
}

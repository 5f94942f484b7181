#include "parts/late/mosaic_meter/mosaic_backlog.h"

#include <algorithm>

#include "parts/late/mosaic_meter/mosaic_bands.h"

namespace mosaic {

namespace {
constexpr std::int64_t kFewPixels = 1024;
}  // namespace

void Backlog::paint() {
    if (times_.empty()) return;
    painter_.start();
    auto t = times_.rbegin();
    for (; t != times_.rend() && painter_.uncovered() > kFewPixels; ++t, painter_.nextFrame()) {
        forEachBlock(waveAt(*t), [this](int x, int y, int size, int colour) {
            painter_.fillBox(x, y, x + size, y + size, colour);
        });
    }
    if (painter_.uncovered() > 0) painter_.listUncovered(pixels_);
    for (; t != times_.rend() && !pixels_.empty(); ++t, painter_.nextFrame()) paintFew(*t);
    times_.clear();
    pixels_.clear();
}

// The colour of the newest block of the pass over the pixel, or -1.
int Backlog::newestBlockOver(NewestFirstPainter::Pixel p) const {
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

void Backlog::paintFew(std::int16_t t) {
    int last = 0;
    for (const auto& p : pixels_) last = std::max(last, p.x + p.y);
    bands_.clear();
    largest_ = 0;
    forEachBand(waveAt(t), [this, last](int d, int size) {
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

}  // namespace mosaic

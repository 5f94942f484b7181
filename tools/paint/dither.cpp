#include "dither.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace paint {
namespace {

struct Entry {
    int index;
    Rgb colour;
    float luma;
};

float distance2(Rgb a, Rgb b) {
    Rgb d = a - b;
    return 0.30f * d.r * d.r + 0.59f * d.g * d.g + 0.11f * d.b * d.b;
}

int nearest(const std::vector<Entry>& entries, Rgb c) {
    int best = 0;
    float bestD = distance2(entries[0].colour, c);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        float d = distance2(entries[i].colour, c);
        if (d < bestD) {
            bestD = d;
            best = int(i);
        }
    }
    return best;
}

std::vector<Entry> entriesOf(const Palette& palette, const ColourSet& allowed) {
    std::vector<Entry> entries;
    for (int i : allowed.indices()) {
        Rgb c = palette[i].toRgb();
        entries.push_back({i, c, luma(c)});
    }
    return entries;
}

}  // namespace

float bayer8(int x, int y) {
    static constexpr std::array<int, 64> kMatrix = {
        0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26, 12, 44, 4,  36, 14, 46,
        6,  38, 60, 28, 52, 20, 62, 30, 54, 22, 3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27,
        49, 17, 57, 25, 15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};
    return float(kMatrix[(y & 7) * 8 + (x & 7)]) / 64.0f;
}

IndexedImage quantize(const Canvas& canvas, const Palette& palette, const ColourSet& allowed,
                      const DitherOptions& options, const Mask* opaque) {
    const std::vector<Entry> all = entriesOf(palette, allowed);
    // The mix for a pixel only ever reaches entries near its colour, so each
    // pixel's searches run over the nearest few entries of its colour, found
    // once per half-step cell of colour space.
    const std::size_t nearCount = std::min<std::size_t>(all.size(), 16);
    std::vector<std::pair<float, int>> ranked(all.size());
    std::unordered_map<std::uint32_t, std::vector<Entry>> nearbyByCell;
    IndexedImage out(canvas.width, canvas.height);
    out.palette = palette;
    std::vector<int> picks(options.candidates);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            if (opaque && opaque->at(x, y) < 0.5f) continue;
            const Rgb goal = clamp63(canvas.at(x, y));
            const std::uint32_t cell = std::uint32_t(std::lround(goal.r * 2)) << 16 |
                                       std::uint32_t(std::lround(goal.g * 2)) << 8 |
                                       std::uint32_t(std::lround(goal.b * 2));
            std::vector<Entry>& nearby = nearbyByCell[cell];
            if (nearby.empty()) {
                const Rgb centre{float(cell >> 16) / 2, float((cell >> 8) & 0xFF) / 2,
                                 float(cell & 0xFF) / 2};
                for (std::size_t i = 0; i < all.size(); ++i)
                    ranked[i] = {distance2(all[i].colour, centre), int(i)};
                std::partial_sort(ranked.begin(), ranked.begin() + std::ptrdiff_t(nearCount),
                                  ranked.end());
                for (std::size_t i = 0; i < nearCount; ++i)
                    nearby.push_back(all[std::size_t(ranked[i].second)]);
            }
            Rgb error;
            for (int k = 0; k < options.candidates; ++k) {
                int pick = nearest(nearby, goal + error * options.errorGain);
                picks[k] = pick;
                error += goal - nearby[pick].colour;
            }
            std::sort(picks.begin(), picks.end(), [&](int a, int b) {
                return nearby[a].luma < nearby[b].luma ||
                       (nearby[a].luma == nearby[b].luma && nearby[a].index < nearby[b].index);
            });
            int slot =
                std::min(int(bayer8(x, y) * float(options.candidates)), options.candidates - 1);
            out.at(x, y) = std::uint8_t(nearby[picks[slot]].index);
        }
    return out;
}

}  // namespace paint

#include "parts/middle/landscape/landscape_tables.h"

#include <algorithm>
#include <cmath>

#include "display/numeric.h"
#include "display/trigonometry.h"

HeightMapTable HeightMap;
RowWidthTable RowWidth;

void HeightMapTable::create() {
    // The sines depend on c, r or c + r alone: each is taken once (360
    // instead of 18,000), the sums are the same. No sum is within 0.0006 of
    // a half, so no rounding of a constant's last bit moves a height.
    constexpr double k96 = 9.6, k48 = 4.8, k98 = 9.8, k392 = 39.2;
    double slow[121], fast_half[121];  // sin(i / 9.6), sin(i / 4.8) / 2
    for (int i = 1; i <= 120; ++i) {
        slow[i] = numeric::sin(i / k96);
        fast_half[i] = numeric::sin(i / k48) / 2;
    }
    values_.assign(60 * 60, 0);
    for (int r = 1; r <= 60; ++r) {
        for (int c = 1; c <= 60; ++c) {
            const double v =
                (slow[c] + fast_half[c] + slow[r] + fast_half[r] + fast_half[c + r]) * k98 + k392;
            values_[std::size_t((r - 1) * 60 + (c - 1))] = numeric::roundInt(v);
        }
    }
}

void HeightMapTable::release() {
    values_ = {};
}

void RowWidthTable::create() {
    values_.assign(30, 0.0f);
    columns_.assign(30 * 30, {});
    for (int j = 1; j <= 30; ++j) {
        const float width = float(j / 7.0 + 7);
        values_[std::size_t(j - 1)] = width;
        const double w = width;
        for (int k = -14; k <= 15; ++k) {
            const int xk = numeric::roundInt(160 - k * w);
            columns_[std::size_t((j - 1) * 30 + k + 14)] = {
                std::int16_t(std::max(xk, 0)), std::int16_t(std::min<int>(numeric::roundInt(xk + w), 319))};
        }
    }
}

void RowWidthTable::release() {
    values_ = {};
    columns_ = {};
}

int landscapeMapColumn(int k, int wave) {
    const int sum = k + wave + 15;
    return (sum % 60 + 60) % 60 + 1;
}

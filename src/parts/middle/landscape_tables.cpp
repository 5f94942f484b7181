/*
 * Precomputes the block heights and row widths that drawing a block row looks up; both create
 * calls must come before any lookup, and release leaves the tables empty.
 */
#include "parts/middle/landscape_tables.h"

#include <cmath>

#include "display/numeric.h"

HeightMapTable HeightMap;
RowWidthTable RowWidth;

void HeightMapTable::create() {
    // Single-precision constants, the sum evaluated in extended precision.
    const long double k96 = 9.6f, k48 = 4.8f, k98 = 9.8f, k392 = 39.2f;
    values_.assign(60 * 60, 0);
    for (int r = 1; r <= 60; ++r) {
        for (int c = 1; c <= 60; ++c) {
            const long double v = (std::sin(c / k96) + std::sin(c / k48) / 2 + std::sin(r / k96) +
                                   std::sin(r / k48) / 2 + std::sin((c + r) / k48) / 2) *
                                      k98 +
                                  k392;
            values_[std::size_t((r - 1) * 60 + (c - 1))] = numeric::roundInt(double(v));
        }
    }
}

void HeightMapTable::release() {
    values_ = {};
}

void RowWidthTable::create() {
    values_.assign(30, 0.0f);
    for (int j = 1; j <= 30; ++j) values_[std::size_t(j - 1)] = float(j / 7.0 + 7);
}

void RowWidthTable::release() {
    values_ = {};
}

int landscapeMapColumn(int k, int wave) {
    const int sum = k + wave + 15;
    // A C++ remainder keeps the sign of its left operand, so 60 is added before the second one: k
    // = -14 with wave = -14 gives -13, then 47, hence column 48.
    return (sum % 60 + 60) % 60 + 1;
}

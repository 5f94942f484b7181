#pragma once
// The landscape's two tables, both 1-based like their formulas. They are
// created at the start of the part and released at its end.
#include <cstdint>
#include <vector>

// 60 x 60 smooth heights, 15..63: a block's colour and, divided by 4, its height.
class HeightMapTable {
  public:
    void create();
    void release();
    std::int16_t operator()(int column, int row) const {
        return values_[std::size_t((row - 1) * 60 + (column - 1))];
    }

  private:
    std::vector<std::int16_t> values_;
};

// The screen columns a block covers, clipped to 0..319; none when right < left.
struct BlockColumns {
    std::int16_t left, right;
};

// For each of the 30 block rows (1 far .. 30 near) the block width in pixels,
// which is also the row's spacing factor, and the columns of its blocks k
// (-14..15), which depend on the width alone.
class RowWidthTable {
  public:
    void create();
    void release();
    float operator()(int row) const { return values_[std::size_t(row - 1)]; }
    BlockColumns columns(int row, int k) const { return columns_[std::size_t((row - 1) * 30 + k + 14)]; }

  private:
    std::vector<float> values_;
    std::vector<BlockColumns> columns_;
};

extern HeightMapTable HeightMap;
extern RowWidthTable RowWidth;

// Map column 1..60 of block k (-14..15) under the sway `wave`; the remainder
// is taken 0..59 also when k + wave + 15 is negative.
int landscapeMapColumn(int k, int wave);

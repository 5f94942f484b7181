#pragma once
// The tables show part 1 creates at its start and releases at its end.
#include <cstddef>
#include <vector>

#include "display/draw.h"

struct Star {
    float x;  // offset from the screen centre at scale 2
    float y;
    float colour;  // attribute; 0 blacks the star out
    float scale;   // the star stands scale / 2 times its offset from the centre
};

inline constexpr int kStarCount = 600;
inline constexpr std::size_t kAreaBufferBytes = 6004;

extern std::vector<Star> StarTable;          // stars 1..600 at indices 0..599
extern std::vector<AreaBuffer> AreaBuffers;  // area buffers 1..4 at indices 0..3

void createOpeningTables();
void releaseOpeningTables();

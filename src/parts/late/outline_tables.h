#pragma once
// The outline morph's eight tables and the steps of one frame on them. Points
// count 1..24 and trail levels 1..30 as the show numbers them (index 0 is
// unused): level 1 is the outline of the current frame, level j the outline
// drawn j - 1 frames before.
#include <cstdint>
#include <memory>

struct OutlineTables {
    std::int16_t prevX[25], prevY[25];  // the outline the current morph starts from
    std::int16_t X[25], Y[25];          // its target shape
    float dX[25], dY[25];               // X - prevX, Y - prevY
    std::int16_t TX[31][25], TY[31][25];
};

// Created by the outline morph and released by the meter fade-out after it.
extern std::unique_ptr<OutlineTables> MorphTables;
void createOutlineTables();
void releaseOutlineTables();

// How far the morph has got, 0..100, with t of its 1000 ms left.
int morphLevel(std::uint16_t t);

// Level 1 of the trail: the outline `level` hundredths of the way from prev to
// the target, each offset rounded down.
void placeOutline(int level);

// Draws levels 30 down to 1 into ScreenTarget in colours 3 to 61, moving each
// point up one level right after the segment that ends at it has been drawn.
void drawTrail();

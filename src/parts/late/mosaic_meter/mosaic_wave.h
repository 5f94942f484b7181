#pragma once
// The diagonal mosaic: PictureA redrawn on the visible screen as square
// blocks laid along its anti-diagonals.

// One pass over the picture. Each band of anti-diagonals gets its own block
// size round(|sin(k + phase) * amplitude| + 1); a block takes the colour of
// the picture pixel at its top-left corner and is one pixel larger than its
// spacing. Blocks at x >= W - 1 or y >= H are left out.
void drawMosaic(float phase, float amplitude);

// Frames of the rippling mosaic from 31700 ms left on channel 1 until a frame
// that started with less than 25000 ms left has been drawn.
void runMosaicWave();

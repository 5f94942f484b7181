#pragma once
// Passing over random numbers nobody uses (the noise of a frame nobody sees)
// in a few steps instead of one call each.
#include <cstdint>

// Leaves rnd's state as `n` calls of rnd would.
void skipRandom(std::uint32_t n);

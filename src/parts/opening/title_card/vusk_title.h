#pragma once
// The show's title, four outlined glyphs of 1-pixel lines and radius-40 arcs.
#include <span>

#include "parts/opening/strokes.h"

extern const std::span<const Stroke> kTitleGlyphs[4];

#pragma once
// A 256-entry palette and the ramps it is designed from.
#include <array>
#include <initializer_list>
#include <vector>

#include "colour.h"

namespace paint {

using Palette = std::array<Rgb6, 256>;

struct ColourStop {
    float at;  // 0..1 along the ramp
    Rgb colour;
};

// A gradient through ordered stops, evaluated anywhere in 0..1.
class Gradient {
  public:
    Gradient(std::initializer_list<ColourStop> stops) : stops_(stops) {}
    Rgb at(float t) const;

  private:
    std::vector<ColourStop> stops_;
};

// Writes `count` entries from `first` on, sampling the gradient evenly from its
// first stop to its last.
void fillRamp(Palette& palette, int first, int count, const Gradient& gradient);

// Entry indices a picture may draw with.
class ColourSet {
  public:
    ColourSet& add(int first, int last);
    const std::vector<int>& indices() const { return indices_; }
    bool contains(int index) const;

  private:
    std::vector<int> indices_;
};

}  // namespace paint

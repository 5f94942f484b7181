/*
 * Samples colour gradients into runs of palette entries and keeps a duplicate-free list of the
 * indices a picture may use.
 */
#include "palette.h"

#include <algorithm>

namespace paint {

Rgb Gradient::at(float t) const {
    if (t <= stops_.front().at) return stops_.front().colour;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        const ColourStop& a = stops_[i - 1];
        const ColourStop& b = stops_[i];
        // Earlier segments have failed, so t lies past a.at; 0.25 between stops at 0 and 0.5 gives
        // weight 0.5.
        if (t <= b.at) return mix(a.colour, b.colour, (t - a.at) / std::max(b.at - a.at, 1e-6f));
    }
    return stops_.back().colour;
}

void fillRamp(Palette& palette, int first, int count, const Gradient& gradient) {
    for (int i = 0; i < count; ++i) {
        // A lone entry takes the first stop, as count - 1 would divide by zero.
        float t = count == 1 ? 0.0f : float(i) / float(count - 1);
        palette[first + i] = toRgb6(gradient.at(t));
    }
}

ColourSet& ColourSet::add(int first, int last) {
    for (int i = first; i <= last; ++i)
        if (!contains(i)) indices_.push_back(i);
    return *this;
}

bool ColourSet::contains(int index) const {
    return std::find(indices_.begin(), indices_.end(), index) != indices_.end();
}

}  // namespace paint

#pragma once
// The mascot's colour ramps, the same wherever he appears: skin, hair, jacket,
// shirt, eyes, mouth, chrome shades and the violet rim light.
#include "palette.h"

namespace paint {

inline constexpr int kMascotRampEntries = 79;

// Fills entries first .. first + 78.
void fillMascotRamps(Palette& palette, int first);

}  // namespace paint

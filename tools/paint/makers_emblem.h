#pragma once
// The makers' emblem, a chrome Q round a glowing orb, and the violet sky it
// stands in: on the makers' logo and on the program's icon.
#include "materials.h"
#include "studio.h"

namespace paint {

// Deep space (0) to the violet glow round the emblem (1).
const Gradient& makersSky();

// The emblem centred on the orb at (cx, cy), in final pixels. At size 1 the
// ring is 60 pixels across; the tail reaches 40 pixels right of and below
// the centre.
void paintMakersEmblem(Studio& st, float cx, float cy, float size);

}  // namespace paint

#pragma once
// The visible wire of the sphere, drawn with pageLine into ScreenTarget.
#include "parts/late/sphere_finale/sphere_points.h"

// For points 1..434 in order: a line to the previous point in index order
// (which also joins the end of one ring to the start of the next) and one to
// the same longitude on the previous ring, each only where both ends have an
// SX above 0; both coloured from 31 (the screen centre) down by the point's
// distance from the centre.
void drawSphere(const SphereTables& tables);

#pragma once
// The show's metals: chrome and gold as environment reflections (a sky above a
// sharp horizon, warm ground below), with a specular light from the top left.
#include "palette.h"

namespace paint {

struct Metal {
    Gradient sky;          // zenith (0) to horizon (1)
    Gradient ground;       // horizon (0) to the ground below the viewer (1)
    float horizon = 0.5f;  // where the horizon lies down the lettering band
    float bend = 0.5f;     // how far a tilted normal shifts the reflection
    Rgb specular{63, 63, 63};
    float shininess = 24;
};

// A surface point: its normal (z towards the viewer, y down) and its height
// down the band the metal spans, 0 at the top and 1 at the bottom.
Rgb reflect(const Metal& metal, float nx, float ny, float nz, float band);

// Light direction of every painted picture: from the top left, towards the viewer.
void lightDirection(float& lx, float& ly, float& lz);

// The normal of a sphere (or dome) of radius r at (cx, cy) seen from the
// front; false outside it.
bool sphereNormal(float x, float y, float cx, float cy, float r, float& nx, float& ny, float& nz);
// Diffuse and specular light of the show's light on a normal.
float diffuse(float nx, float ny, float nz);
float specular(float nx, float ny, float nz, float shininess);

Metal chromeMetal();
Metal goldMetal();
Metal copperMetal();

}  // namespace paint

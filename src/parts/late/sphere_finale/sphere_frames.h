#pragma once
// The finale's animation: frames of the turning sphere and its monitor.
#include <cstdint>

#include "parts/late/sphere_finale/sphere_points.h"

// The frames end after the first one whose second read of channel 1 finds
// less than this many milliseconds left.
inline constexpr std::uint16_t kSphereFramesEndBelow = 20000;

// Draws frames timed by channel 1, which the caller has set to 32767: each
// turns the sphere by the angle of the previous frame (one radian per 1.5 s
// elapsed, 0 in the first), draws its near cap and the monitor over BackPage
// in WorkPage (the ScreenTarget) and shows WorkPage.
void sphereFrames(SphereTables& tables);

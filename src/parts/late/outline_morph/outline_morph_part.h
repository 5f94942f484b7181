#pragma once
// Show part 11: an outline of 24 points morphs, one second a step, through
// letters and figures, a circle, the screen border, a line and the centre
// point, with 29 earlier frames behind it as a fading grey trail. Any key ends
// the part after the current frame. Its tables stay for the meter fade-out.
void outlineMorphPart();

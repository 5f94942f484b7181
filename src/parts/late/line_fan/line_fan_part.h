#pragma once
// Show part 9: a fan of 79 coloured lines turns through a wandering centre over
// a torn-edged backdrop, in three phases of about five seconds, each with its
// own wander and colours.
void lineFanPart();

#pragma once
// Show part 8: a grey five-pointed star and three darker copies lagging behind
// it grow out of the screen centre while turning; the screen then turns
// the star's grey. Esc ends the zoom early.

void starPart();

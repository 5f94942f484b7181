#include "parts/opening/title_card/vusk_title.h"

namespace {

// V in x 110..185, y 180..260.
constexpr Stroke kV[] = {
    line(110, 180, 141, 260), line(141, 260, 154, 260), line(154, 260, 185, 180),
    line(185, 180, 170, 180), line(170, 180, 147, 240), line(147, 240, 125, 180),
    line(125, 180, 110, 180),
};

// U in x 196..271, y 185..255: two bowls of radius 40, ten pixels apart.
constexpr Stroke kU[] = {
    line(197, 185, 197, 232), arc(233, 215, 40, 3.5779f, 5.8469f),
    line(269, 232, 269, 185), line(269, 185, 256, 185),
    line(256, 185, 256, 238), arc(233, 205, 40, 4.1015f, 5.3233f),
    line(210, 238, 210, 185), line(210, 185, 197, 185),
};

// S in x 280..355, y 180..260: two bowls, each an outer and an inner arc,
// joined by a diagonal spine and closed at both ends; symmetric about (317, 220).
constexpr Stroke kS[] = {
    arc(319, 220, 40, 0.6981f, 2.8798f),
    arc(319, 229, 40, 0.8727f, 2.4347f),
    line(350, 194, 345, 198),
    line(289, 203, 354, 230),
    line(280, 210, 345, 237),
    arc(315, 220, 40, 3.8397f, 6.0214f),
    arc(315, 211, 40, 4.0143f, 5.5763f),
    line(284, 246, 289, 242),
};

// K in x 370..420, y 183..257.
constexpr Stroke kK[] = {
    line(370, 183, 370, 257), line(370, 257, 382, 257), line(382, 257, 382, 232),
    line(382, 232, 405, 257), line(405, 257, 420, 257), line(420, 257, 392, 220),
    line(392, 220, 420, 183), line(420, 183, 406, 183), line(406, 183, 382, 212),
    line(382, 212, 382, 183), line(382, 183, 370, 183),
};

}  // namespace

const std::span<const Stroke> kTitleGlyphs[4] = {kV, kU, kS, kK};

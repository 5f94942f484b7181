#include "driver/part_table.h"

#include <vector>

#include "parts/opening/opening_part.h"
#include "parts/middle/checkerboards/checker_part.h"
#include "parts/middle/credits/credits_part.h"
#include "parts/middle/dissolve/dissolve_part.h"
#include "parts/middle/landscape/landscape_part.h"
#include "parts/middle/orbits/orbit_part.h"
#include "parts/middle/star_zoom/star_part.h"
#include "parts/late/closing_roll/closing_roll.h"
#include "parts/late/greetings_ring/greetings_ring_part.h"
#include "parts/late/line_fan/line_fan_part.h"
#include "parts/late/message_screen/message_screen.h"
#include "parts/late/meter_fade_out/meter_fade_out_part.h"
#include "parts/late/mosaic_meter/mosaic_meter_part.h"
#include "parts/late/outline_morph/outline_morph_part.h"
#include "parts/late/silent_screen/silent_screen.h"
#include "parts/late/sphere_finale/sphere_finale_part.h"

// Each part's routine is declared in its own header; keep the rows in part order.

namespace {

const std::vector<ShowPart> kParts = {
    {1, '1', "openingPart", &openingPart, "rosettes, logo, starfield, letter balls, title card"},
    {2, '2', "tippingPart", &tippingPart, "tipping panel"},
    {3, '3', "creditsPart", &creditsPart, "credits"},
    {4, '4', "checkerPart", &checkerPart, "checkerboard layers"},
    {5, '5', "landscapePart", &landscapePart, "block landscape"},
    {6, '6', "dissolvePart", &dissolvePart, "picture dissolves"},
    {7, '7', "orbitPart", &orbitPart, "dot orbits"},
    {8, '8', "starPart", &starPart, "star zoom"},
    {9, '9', "lineFanPart", &lineFanPart, "rotating line fan"},
    {10, 'A', "mosaicMeterPart", &mosaicMeterPart, "diagonal mosaic and brightness meter"},
    {11, 'B', "outlineMorphPart", &outlineMorphPart, "outline morph with trails"},
    {12, std::nullopt, "meterFadeOutPart", &meterFadeOutPart, "meter fade-out"},
    {13, 'C', "greetingsRingPart", &greetingsRingPart, "greetings ring scroller"},
    {14, 'D', "sphereFinalePart", &sphereFinalePart, "wire sphere finale, after which the program ends"},
    {15, 'E', "closingTextRoll", &closingTextRoll, "closing text roll"},
};

const ShowScreen kSilentScreen{"silent", "silentScreen", &silentScreen};
const ShowScreen kMessageScreen{"message", "messageScreen", &messageScreen};

}  // namespace

std::span<const ShowPart> showParts() { return kParts; }
const ShowScreen& silentScreenEntry() { return kSilentScreen; }
const ShowScreen& messageScreenEntry() { return kMessageScreen; }

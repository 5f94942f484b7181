#include "parts/opening/opening_part.h"

#include "parts/opening/opening_scenes.h"
#include "parts/opening/opening_tables.h"

void openingPart() {
    openingStartUp();
    rosettesAndLogoScene();
    typedNameAndSlidesScene();
    starfieldScene();
    letterBallsScene();
    fadeEverythingToWhite();
    titleCardScene();
    releaseOpeningTables();
}

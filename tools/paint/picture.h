#pragma once
// A picture of the show as the build writes it, and the painters of each family.
#include <string>
#include <vector>

#include "indexed_image.h"

namespace paint {

struct Picture {
    std::string name;  // the DOS file name the show opens
    IndexedImage image;
    bool planar = false;  // the 16-colour glyph sheet
    std::string role;     // one line for the contact sheet
};

Picture paintOpeningPicture();            // PORGLE.PCX
Picture paintGlyphSheet();                // ARTDI012.PCX
std::vector<Picture> paintCreditsSet();   // CREDITS.PCX, OLDSKOOL.PCX, ZB3THING.PCX
std::vector<Picture> paintDissolveSet();  // DAZOZEZO.PCX, RXQUOTE.PCX, ZB3DUDE.PCX
Picture paintFanEmblem();                 // ZB3SM.PCX
std::vector<Picture> paintMosaicSet();    // DOROR2.PCX, BRIGHT.PCX
Picture paintRingFigure();                // ZB3-4.PCX
Picture paintSilentPicture();             // NOSOUND.PCX
Picture paintMessagePicture();            // ZB3CIRC2.PCX

// Every picture, in the order the show first opens them; with reportTimes the
// time each family took goes to standard error.
std::vector<Picture> paintAllPictures(bool reportTimes = false);

}  // namespace paint

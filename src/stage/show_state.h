#pragma once
// The objects that outlive a single part and that every part plays on: the two
// pages, the picture slots, the message lines and the recipient fields.
#include <array>
#include <string>

#include "display/page.h"
#include "display/pcx.h"

extern Page WorkPage;
extern Page BackPage;
extern PcxPicture PictureA;
extern PcxPicture PictureB;
extern PcxPicture FontPicture;
// Lines 1..10 of the message screen (index 0 unused).
extern std::array<std::string, 11> MessageLines;
extern std::string RecipientName;
extern std::string RecipientGroup;
extern int RecipientMessage;  // first line of the recipient's message, -1 for none

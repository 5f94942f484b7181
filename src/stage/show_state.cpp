#include "stage/show_state.h"

Page WorkPage;
Page BackPage;
PcxPicture PictureA;
PcxPicture PictureB;
PcxPicture FontPicture;
std::array<std::string, 11> MessageLines;
std::string RecipientName;
std::string RecipientGroup;
int RecipientMessage = -1;

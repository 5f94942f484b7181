#pragma once
// The picture that opens the full show: fade in from black, four seconds, fade out.
void openingPicture();

#pragma once
// The empty file "thatsall" that the two screens replacing the show leave in the
// working directory for whatever started the program.

// Creates the file empty, or truncates it. Where it cannot be written (a
// folder nobody may write to), the screen is shown all the same: the observer
// hears of it, and the host says so.
void createMarkerFile();

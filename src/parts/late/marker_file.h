#pragma once
// The empty file "thatsall" that the two screens replacing the show leave in the
// working directory for whatever started the program.

// Creates the file empty, or truncates it; a failure is a run-time error.
void createMarkerFile();

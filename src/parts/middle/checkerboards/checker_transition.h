#pragma once
// The way into the checkerboards, drawn straight on the screen: colour 91
// covers the credits panel and fades to white, a white wipe runs leftwards
// over the whole screen, a black one back to column 51, and the white strip
// left of it takes its final colour. Never looks at the keyboard.

void checkerTransition();

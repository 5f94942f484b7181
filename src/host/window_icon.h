#pragma once
// The window's icon, the desktop's 64 px PNG of it, built into the program so
// that the window shows it wherever the program runs from.
struct SDL_Window;

namespace host {

// Sets the icon of `window`; a window without it still works, so a failure is
// silent.
void setWindowIcon(SDL_Window* window);

}  // namespace host

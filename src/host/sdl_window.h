#pragma once
// The show's window: the VGA picture at 4:3, letterboxed, nearest-neighbour,
// integer scale by default, vsync on. Translates key presses into BIOS keys.
#include <optional>
#include <string>
#include <vector>

#include "host/frame_renderer.h"
#include "host/options.h"
#include "platform/keyboard.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

struct WindowEvents {
    std::vector<platform::BiosKey> keys;  // for the show's keyboard buffer
    bool close = false;                   // window closed or Ctrl+Q
    bool screenshot = false;              // F12
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with a one-line reason when no window can be opened.
    bool open(const Options& options, std::string& error);
    // Shows the frame; a frame equal to the one on screen is skipped unless
    // the window needs redrawing.
    void present(const RgbaFrame& frame);
    WindowEvents pollEvents();
    void toggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }

private:
    void handleKey(const void* key_event, WindowEvents& events);
    // Where the 4:3 picture goes in an output of this size.
    void pictureRect(int out_w, int out_h, int& x, int& y, int& w, int& h) const;
    void presentWithRenderer(const RgbaFrame& frame);
    // Without a GPU, scaling ourselves into the window surface costs a
    // fraction of what an emulated GL renderer does.
    void presentToSurface(const RgbaFrame& frame);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    ScaleMode scale_ = ScaleMode::Integer;
    bool fullscreen_ = false;
    bool needs_redraw_ = true;
    bool use_surface_ = false;
    RgbaFrame shown_;
    std::vector<int> column_of_;  // surface path: source column of each output column
};

// Maps an SDL key to a BIOS key; nothing for keys the BIOS would not buffer.
std::optional<platform::BiosKey> biosKeyFor(int sdl_keycode, int sdl_mod);

}  // namespace host

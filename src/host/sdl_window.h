#pragma once
// The show's window: the VGA picture at 4:3, letterboxed, integer scale by
// default, vsync on. The picture is scaled as recordings are (every screen
// pixel an even block, only the edges between them blended). Translates key
// presses into BIOS keys.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/overlay_lists.h"
#include "session/frame_renderer.h"
#include "session/options.h"
#include "session/course/timeline_bar.h"
#include "host/record/frame_scaler.h"
#include "platform/keyboard.h"
#include "session/session_runner.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

// The viewer's input (a click on the bar or a part is a control), and F12.
struct WindowEvents {
    session::Input input;
    bool screenshot = false;
};

using session::Overlay;

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with a one-line reason when no window can be opened.
    bool open(const session::Options& options, std::string& error);
    // Shows the frame with the overlay, or in its place the preview the
    // overlay names; a picture equal to the one on screen is skipped unless
    // the window needs redrawing or the overlay has changed.
    void present(const session::RgbaFrame& frame, const Overlay& overlay = {});
    WindowEvents pollEvents();
    void toggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }
    // The refresh rate of the display the window is on, in Hz; 0 when the
    // display does not say.
    int refreshRate() const { return refresh_hz_; }
    // The window's title, set only when it changes.
    void setTitle(const std::string& title);

  private:
    void handleKey(const void* key_event, WindowEvents& events);
    // Window coordinates to the picture's pixels (output pixels differ on high-density screens).
    void toPicture(int& x, int& y) const;
    void handlePointer(int x, int y, WindowEvents& events);
    void handleButton(bool down, int x, int y, WindowEvents& events);
    // Where along the bar the pointer shows its preview: over the band, or dragging.
    std::optional<double> pointerAlong() const;
    // The scaled picture with the overlay drawn over it, rows `pitch` bytes apart.
    void compose(std::span<const std::uint8_t> picture, std::uint8_t* out, int pitch);
    // Where the 4:3 picture goes in an output of this size.
    PictureBox pictureRect(int out_w, int out_h) const;
    // The scaled picture for an output of this size, its box within the output.
    std::span<const std::uint8_t> scalePicture(const session::RgbaFrame& frame, int out_w, int out_h, PictureBox& box);
    // The course's preview the overlay shows as the screen, if it has one.
    const session::RgbaFrame* previewFor(const Overlay& overlay);
    void presentWithRenderer(const session::RgbaFrame& frame);
    // Without a GPU, copying into the window surface costs a fraction of what
    // an emulated GL renderer does.
    void presentToSurface(const session::RgbaFrame& frame);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    std::unique_ptr<FrameScaler> scaler_;
    PictureBox box_{};      // where the picture is in the output
    Overlay overlay_;       // as last drawn
    OverlayLists lists_;    // the key or part list, as last drawn
    std::vector<std::uint8_t> composed_;  // renderer path: the picture with its overlay
    int scaler_w_ = 0, scaler_h_ = 0;
    session::ScaleMode scale_ = session::ScaleMode::Integer;
    bool fullscreen_ = false;
    bool needs_redraw_ = true;
    bool use_surface_ = false;
    session::RgbaFrame shown_;
    session::RgbaFrame preview_;  // a preview as a picture, for the scaler
    const std::uint32_t* preview_source_ = nullptr;  // the course's preview it holds
    std::string title_ = "demo";
    // The pointer in the picture's pixels, if over the window; a drag on the
    // bar, where along it the press was, whether it has moved (a scrub, not a
    // click), and the bar as it was when pressed (a screen without end spans
    // what was played).
    std::optional<std::pair<int, int>> pointer_;
    bool dragging_ = false;
    int drag_from_x_ = 0;
    bool scrubbed_ = false;
    session::BarState drag_bar_;
    int refresh_hz_ = 0;
    void readRefreshRate();
};

// Maps an SDL key to a BIOS key; nothing for keys the BIOS would not buffer.
std::optional<platform::BiosKey> biosKeyFor(int sdl_keycode, int sdl_mod);
// The key table's name of an SDL key ("esc", "left", "f11", "pause", "p");
// empty for a key without one.
std::string_view keyNameFor(int sdl_keycode);

}  // namespace host

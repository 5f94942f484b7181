#include "host/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "host/key_names.h"

#include "host/window_icon.h"

namespace host {
namespace {

// The scaler's picture: B, G, R, 0 bytes in memory, as a packed SDL format.
constexpr Uint32 kPictureFormat =
    SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_BGRX8888;

// The desktop entry's id, org.demo.Demo (from the build).
constexpr const char* kDesktopEntryId = DEMO_APP_ID;

constexpr const char* kNoDisplay = "no display; use --headless, --record or --frames, or set DISPLAY";

// True when the renderer is OpenGL drawn in software (Mesa's llvmpipe and
// friends, as under Xvfb): every frame then costs several milliseconds of CPU.
bool isEmulatedGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string_view renderer_name(reinterpret_cast<const char*>(name));
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (renderer_name.find(soft) != std::string_view::npos) return true;
    }
    return false;
}

// Whether the machine has a GPU that GL could use (a DRM render node). Without
// one, GL is drawn in software; creating it alone takes Mesa about 80 ms and
// 50 MB, before the first frame.
bool hasRenderNode() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

}  // namespace

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const Options& options, std::string& error) {
    // Without a display SDL would fall back to drawing off screen, and the show
    // would play unseen. A video driver the user names is taken as asked.
    const char* named_driver = std::getenv("SDL_VIDEODRIVER");
    if (!named_driver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = kNoDisplay;
        return false;
    }
    // With only one of the two display systems named, SDL is not to try the
    // other (whose failure would print its own lines) or draw off screen.
    if (!named_driver && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (!named_driver && !std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    // The window's class (X11) and app id (Wayland) name the desktop entry, so
    // that docks and task switchers match the window to its launcher and icon.
    // SDL 2 reads them from the environment; a user's own setting stays.
    setenv("SDL_VIDEO_X11_WMCLASS", kDesktopEntryId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryId, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = kNoDisplay;
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!named_driver && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = kNoDisplay;
        return false;
    }
    scale_ = options.scale;
    fullscreen_ = options.fullscreen;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.window.width, options.window.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    setWindowIcon(window_);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const bool gpu = hasRenderNode();
    if (gpu) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
    }
    if (!gpu || isEmulatedGl(renderer_)) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        // The surface must be the window system's own, not one drawn by GL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        use_surface_ = SDL_GetWindowSurface(window_) != nullptr;
        if (!use_surface_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) {
                error = std::string("cannot draw in the window: ") + SDL_GetError();
                return false;
            }
        }
    }
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

PictureBox SdlWindow::pictureRect(int out_w, int out_h) const {
    // Every mode is shown at 4:3. Integer scaling picks the largest whole
    // multiple of the 4:3 unit that fits; fit (or a window too small for one
    // unit) uses all the room there is. The scaler wants even sizes.
    constexpr int kUnitW = 320, kUnitH = 240;
    const int k = std::min(out_w / kUnitW, out_h / kUnitH);
    int w = 0, h = 0;
    if (scale_ == ScaleMode::Integer && k >= 1) {
        w = kUnitW * k;
        h = kUnitH * k;
    } else {
        w = std::min(out_w, out_h * 4 / 3) & ~1;
        h = (w * 3 / 4) & ~1;
    }
    return {(out_w - w) / 2, (out_h - h) / 2, std::max(w, 2), std::max(h, 2)};
}

bool sameOverlay(const Overlay& a, const Overlay& b) {
    if (!a.shown || !b.shown) return a.shown == b.shown;
    // The bar's time is drawn to the second and its fill to the pixel: redrawn
    // at the presenting rate while it shows, which is cheap.
    return a.course == b.course && a.bar.now_ms == b.bar.now_ms && a.bar.busy == b.bar.busy &&
           a.bar.paused == b.bar.paused && a.bar.looping == b.bar.looping;
}

void SdlWindow::present(const RgbaFrame& frame, const Overlay& overlay) {
    if (!needs_redraw_ && sameOverlay(overlay, overlay_) && frame.width == shown_.width &&
        frame.height == shown_.height && frame.pixels == shown_.pixels) {
        return;
    }
    needs_redraw_ = false;
    overlay_ = overlay;
    SDL_ShowCursor(overlay.shown ? SDL_ENABLE : SDL_DISABLE);
    shown_.width = frame.width;
    shown_.height = frame.height;
    shown_.pixels.assign(frame.pixels.begin(), frame.pixels.end());
    if (use_surface_) presentToSurface(frame);
    else presentWithRenderer(frame);
}

std::span<const std::uint8_t> SdlWindow::scalePicture(const RgbaFrame& frame, int out_w, int out_h,
                                                      PictureBox& box) {
    box = pictureRect(out_w, out_h);
    box_ = box;
    if (!scaler_ || scaler_w_ != box.width || scaler_h_ != box.height) {
        scaler_ = std::make_unique<FrameScaler>(Size{box.width, box.height}, PictureFormat::Bgr0);
        scaler_w_ = box.width;
        scaler_h_ = box.height;
    }
    return scaler_->scale(frame);
}

void SdlWindow::compose(std::span<const std::uint8_t> picture, std::uint8_t* out, int pitch) {
    const std::size_t row_bytes = std::size_t(box_.width) * 4;
    for (int y = 0; y < box_.height; ++y) {
        std::memcpy(out + std::size_t(y) * pitch, picture.data() + std::size_t(y) * row_bytes, row_bytes);
    }
    if (overlay_.shown) drawTimelineBar(out, pitch, box_.width, box_.height, overlay_.course, overlay_.bar);
}

void SdlWindow::presentWithRenderer(const RgbaFrame& frame) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    PictureBox box;
    const std::span<const std::uint8_t> picture = scalePicture(frame, out_w, out_h, box);
    if (!texture_ || texture_w_ != box.width || texture_h_ != box.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_STREAMING, box.width,
                                     box.height);
        texture_w_ = box.width;
        texture_h_ = box.height;
    }
    if (!texture_) return;
    if (overlay_.shown) {
        composed_.resize(picture.size());
        compose(picture, composed_.data(), box.width * 4);
        SDL_UpdateTexture(texture_, nullptr, composed_.data(), box.width * 4);
    } else {
        SDL_UpdateTexture(texture_, nullptr, picture.data(), box.width * 4);
    }
    const SDL_Rect dst{box.x, box.y, box.width, box.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::presentToSurface(const RgbaFrame& frame) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    PictureBox box;
    std::span<const std::uint8_t> picture = scalePicture(frame, surface->w, surface->h, box);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const SDL_PixelFormat& f = *surface->format;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    std::uint8_t* corner = base + std::size_t(box.y) * surface->pitch + std::size_t(box.x) * 4;
    // The usual window surface has the picture's layout.
    if (f.format == kPictureFormat) {
        compose(picture, corner, surface->pitch);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (overlay_.shown) {
        composed_.resize(picture.size());
        compose(picture, composed_.data(), box.width * 4);
        picture = composed_;
    }
    const std::size_t row_bytes = std::size_t(box.width) * 4;
    for (int y = 0; y < box.height; ++y) {
        const std::uint8_t* src = picture.data() + std::size_t(y) * row_bytes;
        auto* out = reinterpret_cast<std::uint32_t*>(corner + std::size_t(y) * surface->pitch);
        for (int x = 0; x < box.width; ++x, src += 4) {
            out[x] = std::uint32_t(src[2]) << f.Rshift | std::uint32_t(src[1]) << f.Gshift |
                     std::uint32_t(src[0]) << f.Bshift | f.Amask;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
}

void SdlWindow::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    needs_redraw_ = true;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

WindowEvents SdlWindow::pollEvents() {
    WindowEvents events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) events.input.close = true;
        else if (e.type == SDL_KEYDOWN) handleKey(&e.key, events);
        else if (e.type == SDL_MOUSEMOTION) events.input.activity = true;
        else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            events.input.activity = true;
            handleClick(e.button.x, e.button.y, events);
        }
        else if (e.type == SDL_WINDOWEVENT) needs_redraw_ = true;
    }
    return events;
}

void SdlWindow::handleKey(const void* key_event, WindowEvents& events) {
    const auto& k = *static_cast<const SDL_KeyboardEvent*>(key_event);
    const SDL_Keycode sym = k.keysym.sym;
    const Uint16 mod = k.keysym.mod;
    if ((sym == SDLK_RETURN && (mod & KMOD_ALT)) || sym == SDLK_F11) {
        if (!k.repeat) toggleFullscreen();
        return;
    }
    if (sym == SDLK_F12) {
        if (!k.repeat) events.screenshot = true;
        return;
    }
    if (sym == SDLK_q && (mod & KMOD_CTRL)) {
        events.input.close = true;
        return;
    }
    using session::ControlKind;
    struct ControlKey {
        SDL_Keycode sym;
        bool ctrl;
        ControlKind control;
    };
    static constexpr ControlKey kControls[] = {
        {SDLK_PAUSE, false, ControlKind::Pause},      {SDLK_p, true, ControlKind::Pause},
        {SDLK_RIGHT, true, ControlKind::NextPart},    {SDLK_LEFT, true, ControlKind::ThisPart},
        {SDLK_HOME, true, ControlKind::Restart},      {SDLK_l, true, ControlKind::ToggleLoop},
    };
    for (const ControlKey& c : kControls) {
        if (c.sym == sym && (!c.ctrl || (mod & KMOD_CTRL))) {
            // A held part skip goes on skipping; a held Pause does not flicker.
            if (!k.repeat || c.control == ControlKind::NextPart || c.control == ControlKind::ThisPart) {
                events.input.controls.push_back({c.control});
            }
            return;
        }
    }
    if (auto key = biosKeyFor(sym, mod)) events.input.keys.push_back(*key);
}

void SdlWindow::handleClick(int x, int y, WindowEvents& events) {
    // Window coordinates to output pixels (they differ on high-density screens).
    int window_w = 0, window_h = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    else SDL_GetWindowSizeInPixels(window_, &out_w, &out_h);
    if (window_w > 0 && window_h > 0) x = x * out_w / window_w, y = y * out_h / window_h;
    if (!overlay_.shown) return;
    if (const auto along = timelineBarFraction(x - box_.x, y - box_.y, box_.width, box_.height)) {
        events.input.controls.push_back({session::ControlKind::SeekAlong, *along});
    }
}

std::optional<platform::BiosKey> biosKeyFor(int sym, int mod) {
    // Keys with a name in the one key table; F11 and F12 are the host's.
    static constexpr std::pair<SDL_Keycode, std::string_view> kNamed[] = {
        {SDLK_ESCAPE, "esc"},   {SDLK_RETURN, "enter"},     {SDLK_KP_ENTER, "enter"},  {SDLK_BACKSPACE, "backspace"},
        {SDLK_TAB, "tab"},      {SDLK_SPACE, "space"},      {SDLK_UP, "up"},           {SDLK_DOWN, "down"},
        {SDLK_LEFT, "left"},    {SDLK_RIGHT, "right"},      {SDLK_HOME, "home"},       {SDLK_END, "end"},
        {SDLK_PAGEUP, "pageup"}, {SDLK_PAGEDOWN, "pagedown"}, {SDLK_INSERT, "insert"},  {SDLK_DELETE, "delete"},
        {SDLK_F1, "f1"},        {SDLK_F2, "f2"},            {SDLK_F3, "f3"},           {SDLK_F4, "f4"},
        {SDLK_F5, "f5"},        {SDLK_F6, "f6"},            {SDLK_F7, "f7"},           {SDLK_F8, "f8"},
        {SDLK_F9, "f9"},        {SDLK_F10, "f10"},
    };
    for (const auto& [named_sym, name] : kNamed) {
        if (named_sym == sym) return keyFromName(name);
    }
    if (sym >= 32 && sym < 127) {
        char c = char(sym);
        const bool shift = (mod & KMOD_SHIFT) != 0;
        const bool caps = (mod & KMOD_CAPS) != 0;
        if (c >= 'a' && c <= 'z') {
            if (shift != caps) c = char(c - 'a' + 'A');
        } else if (shift) {
            static constexpr std::string_view kPlain = "1234567890-=[];'`\\,./";
            static constexpr std::string_view kShifted = "!@#$%^&*()_+{}:\"~|<>?";
            const auto at = kPlain.find(c);
            if (at != std::string_view::npos) c = kShifted[at];
        }
        if (mod & KMOD_CTRL && c >= 'a' && c <= 'z') c = char(c - 'a' + 1);
        return platform::BiosKey{std::uint8_t(c), 0};
    }
    return std::nullopt;
}

}  // namespace host

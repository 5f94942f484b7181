#include "host/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "session/key_names.h"
#include "host/window_icon.h"
#include "session/controls.h"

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
    // A failed query counts as not emulated, so the caller keeps the renderer it has.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // glGetString is looked up at run time through SDL, and needs the GL context that the renderer
    // created. If the lookup or the call gives null, the renderer is taken as real hardware.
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
    // A missing or unreadable /dev/dri sets ec instead of throwing; the loop then ends and the
    // answer is false.
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

}  // namespace

// Goes from dependent to owner: the texture belongs to the renderer, and the renderer draws in the
// window. The window surface is not freed here, because SDL releases it with the window.
SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const session::Options& options, std::string& error) {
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
    // The lists over the picture are laid out for pictures from this size on.
    SDL_SetWindowMinimumSize(window_, kLeastWindow.width, kLeastWindow.height);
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
    readRefreshRate();
    return true;
}

void SdlWindow::readRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    refresh_hz_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0
                      ? std::max(0, mode.refresh_rate)
                      : 0;
}

PictureBox SdlWindow::pictureRect(int out_w, int out_h) const {
    // Every mode is shown at 4:3. Integer scaling picks the largest whole
    // multiple of the 4:3 unit that fits; fit (or a window too small for one
    // unit) uses all the room there is. The scaler wants even sizes.
    constexpr int kUnitW = 320, kUnitH = 240;
    const int k = std::min(out_w / kUnitW, out_h / kUnitH);
    int w = 0, h = 0;
    if (scale_ == session::ScaleMode::Integer && k >= 1) {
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
           a.bar.paused == b.bar.paused && a.bar.looping == b.bar.looping &&
           a.bar.volume_percent == b.bar.volume_percent && a.help == b.help && a.parts == b.parts;
}

const session::RgbaFrame* SdlWindow::previewFor(const Overlay& overlay) {
    if (!overlay.preview_ms || !overlay.course) return nullptr;
    const std::span<const std::uint32_t> pixels = overlay.course->previews.at(*overlay.preview_ms);
    if (pixels.empty()) return nullptr;
    // Copied once per picture, not at every present of the way there.
    if (pixels.data() != preview_source_) {
        preview_source_ = pixels.data();
        preview_.width = session::CoursePreviews::kWidth;
        preview_.height = session::CoursePreviews::kHeight;
        preview_.pixels.assign(pixels.begin(), pixels.end());
    }
    return &preview_;
}

void SdlWindow::present(const session::RgbaFrame& screen, const Overlay& overlay) {
    // On a drag's way to a moment its preview stands for the screen, enlarged
    // as the screen is: blocks of its pixels, as a player shows its storyboard.
    const session::RgbaFrame* preview = previewFor(overlay);
    const session::RgbaFrame& frame = preview ? *preview : screen;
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

std::span<const std::uint8_t> SdlWindow::scalePicture(const session::RgbaFrame& frame, int out_w, int out_h,
                                                      PictureBox& box) {
    box = pictureRect(out_w, out_h);
    box_ = box;
    if (!scaler_ || scaler_w_ != box.width || scaler_h_ != box.height) {
        scaler_ = std::make_unique<FrameScaler>(session::Size{box.width, box.height}, PictureFormat::Bgr0);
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
    if (!overlay_.shown) return;
    session::drawTimelineBar(out, pitch, box_.width, box_.height, overlay_.course, overlay_.bar,
                    pointerAlong());
    lists_.draw(out, pitch, box_.width, box_.height, overlay_.help,
                overlay_.parts ? overlay_.course : nullptr, overlay_.bar.now_ms, pointer_);
}

std::optional<double> SdlWindow::pointerAlong() const {
    if (!pointer_ || !overlay_.course || overlay_.parts || overlay_.help) return std::nullopt;
    const auto [x, y] = *pointer_;
    if (dragging_) return session::timelineBarAlong(x, box_.width, box_.height);
    return session::timelineBarFraction(x, y, box_.width, box_.height);
}

void SdlWindow::setTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::presentWithRenderer(const session::RgbaFrame& frame) {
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

void SdlWindow::presentToSurface(const session::RgbaFrame& frame) {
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
        else if (e.type == SDL_MOUSEMOTION) {
            events.input.activity = true;
            handlePointer(e.motion.x, e.motion.y, events);
        } else if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
                   e.button.button == SDL_BUTTON_LEFT) {
            events.input.activity = true;
            handleButton(e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y, events);
        } else if (e.type == SDL_MOUSEWHEEL && overlay_.shown && (overlay_.help || overlay_.parts)) {
            // A list too long for the picture scrolls, three rows a notch.
            lists_.scroll(-3 * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            needs_redraw_ = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && !dragging_) pointer_.reset();
            // Moved to another display, or full screen: its rate may differ.
            if (e.window.event == SDL_WINDOWEVENT_MOVED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                readRefreshRate();
            }
            needs_redraw_ = true;
        }
    }
    return events;
}

void SdlWindow::handleKey(const void* key_event, WindowEvents& events) {
    const auto& k = *static_cast<const SDL_KeyboardEvent*>(key_event);
    const SDL_Keycode sym = k.keysym.sym;
    const Uint16 mod = k.keysym.mod;
    const session::HostKey key{keyNameFor(sym), (mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0,
                               (mod & KMOD_ALT) != 0};
    if (const auto binding = key.key.empty() ? std::nullopt : session::bindingFor(key)) {
        // A held step or skip goes on; a held Pause does not flicker.
        if (k.repeat && !binding->repeats) return;
        const session::Control control = *session::controlNamed(binding->control);
        switch (control.kind) {
            case session::ControlKind::FullScreen:
                toggleFullscreen();
                break;
            case session::ControlKind::Screenshot:
                events.screenshot = true;
                break;
            case session::ControlKind::Quit:
                events.input.close = true;
                break;
            default:
                events.input.controls.push_back(control);
        }
        return;
    }
    if (auto bios = biosKeyFor(sym, mod)) events.input.keys.push_back(*bios);
}

void SdlWindow::toPicture(int& x, int& y) const {
    int window_w = 0, window_h = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    else SDL_GetWindowSizeInPixels(window_, &out_w, &out_h);
    if (window_w > 0 && window_h > 0) x = x * out_w / window_w, y = y * out_h / window_h;
    x -= box_.x, y -= box_.y;
}

void SdlWindow::handlePointer(int x, int y, WindowEvents& events) {
    toPicture(x, y);
    pointer_ = {x, y};
    // The preview and the part under the pointer follow it.
    if (overlay_.shown) needs_redraw_ = true;
    // A drag on the bar scrubs: the screen follows the moment under the pointer.
    // A press that wanders less than a few pixels along the bar is still a click.
    constexpr int kClickSlopPx = 3;
    if (dragging_ && overlay_.course && (scrubbed_ || std::abs(x - drag_from_x_) >= kClickSlopPx)) {
        scrubbed_ = true;
        const double along = session::timelineBarAlong(x, box_.width, box_.height);
        events.input.controls.push_back(
            {session::ControlKind::ScrubTo, session::timelineMomentAt(*overlay_.course, drag_bar_, along)});
    }
}

void SdlWindow::handleButton(bool down, int x, int y, WindowEvents& events) {
    toPicture(x, y);
    pointer_ = {x, y};
    needs_redraw_ = true;
    if (!down) {
        // Let go: a drag goes on from its last moment, a click goes there.
        if (!std::exchange(dragging_, false)) return;
        if (std::exchange(scrubbed_, false)) {
            events.input.controls.push_back({session::ControlKind::ScrubEnd});
        } else {
            events.input.controls.push_back(
                {session::ControlKind::SeekAlong, session::timelineBarAlong(x, box_.width, box_.height)});
        }
        return;
    }
    if (!overlay_.shown) return;
    if (overlay_.parts && overlay_.course) {
        // A part of the list goes there and closes it; a click off the list only closes it.
        events.input.controls.push_back({session::ControlKind::Parts});
        if (const auto row = lists_.partAt(x, y)) {
            events.input.controls.push_back(
                {session::ControlKind::SeekTo, overlay_.course->marks[*row].start_ms});
        }
        return;
    }
    if (overlay_.help) {
        events.input.controls.push_back({session::ControlKind::Help});
        return;
    }
    if (session::timelineBarFraction(x, y, box_.width, box_.height)) {
        dragging_ = true;
        drag_from_x_ = x;
        drag_bar_ = overlay_.bar;
    }
}

std::string_view keyNameFor(int sym) {
    // Keys with a name in the one key table, and the host's own.
    static constexpr std::pair<SDL_Keycode, std::string_view> kNamed[] = {
        {SDLK_ESCAPE, "esc"},     {SDLK_RETURN, "enter"},
        {SDLK_KP_ENTER, "enter"}, {SDLK_BACKSPACE, "backspace"},
        {SDLK_TAB, "tab"},        {SDLK_SPACE, "space"},
        {SDLK_UP, "up"},          {SDLK_DOWN, "down"},
        {SDLK_LEFT, "left"},      {SDLK_RIGHT, "right"},
        {SDLK_HOME, "home"},      {SDLK_END, "end"},
        {SDLK_PAGEUP, "pageup"},  {SDLK_PAGEDOWN, "pagedown"},
        {SDLK_INSERT, "insert"},  {SDLK_DELETE, "delete"},
        {SDLK_F1, "f1"},          {SDLK_F2, "f2"},
        {SDLK_F3, "f3"},          {SDLK_F4, "f4"},
        {SDLK_F5, "f5"},          {SDLK_F6, "f6"},
        {SDLK_F7, "f7"},          {SDLK_F8, "f8"},
        {SDLK_F9, "f9"},          {SDLK_F10, "f10"},
        {SDLK_F11, "f11"},        {SDLK_F12, "f12"},
        {SDLK_PAUSE, "pause"},
    };
    for (const auto& [named_sym, name] : kNamed) {
        if (named_sym == sym) return name;
    }
    static constexpr std::string_view kPrintable =
        " !\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    if (sym > 32 && sym < 127) {
        const auto at = kPrintable.find(char(sym));
        if (at != std::string_view::npos) return kPrintable.substr(at, 1);
    }
    return {};
}

std::optional<platform::BiosKey> biosKeyFor(int sym, int mod) {
    // Named keys as the key table has them; F11, F12 and Pause have no BIOS key there.
    if (sym <= 32 || sym >= 127) {
        const std::string_view name = keyNameFor(sym);
        if (name.empty()) return std::nullopt;
        return session::keyFromName(name);
    }
    {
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
}

}  // namespace host

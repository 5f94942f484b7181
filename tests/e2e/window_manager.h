#pragma once
// The window tests' stand-in for a window manager and a screenshot tool on a
// bare X server: find the program's window, look at what it shows, and notice
// and grant its request for full screen (with no window manager running, the
// request would go unanswered).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "support/x_display.h"

namespace window_testing {

using Clock = std::chrono::steady_clock;

extern "C" inline int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// The visible window titled `name` once it is there, or 0 after `seconds`.
inline Window waitForWindow(Display* x, const std::string& name, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        const Window w = testing_support::x_detail::findNamed(x, DefaultRootWindow(x), name);
        XWindowAttributes attr;
        if (w && XGetWindowAttributes(x, w, &attr) && attr.map_state == IsViewable) return w;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

struct WindowImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
};

inline WindowImage grab(Display* x, Window w) {
    WindowImage image;
    XWindowAttributes attr;
    if (!XGetWindowAttributes(x, w, &attr)) return image;
    XImage* xi = XGetImage(x, w, 0, 0, unsigned(attr.width), unsigned(attr.height), AllPlanes, ZPixmap);
    if (!xi) return image;
    image.width = attr.width;
    image.height = attr.height;
    image.rgb.resize(std::size_t(attr.width) * attr.height);
    for (int y = 0; y < attr.height; ++y) {
        for (int px = 0; px < attr.width; ++px) {
            image.rgb[std::size_t(y) * attr.width + px] = std::uint32_t(XGetPixel(xi, px, y) & 0xFFFFFF);
        }
    }
    XDestroyImage(xi);
    return image;
}

// From now on, the requests windows send to a window manager reach `x`.
inline void watchRequests(Display* x) {
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);
}

// True once `w` has asked for full screen (_NET_WM_STATE add FULLSCREEN) within `seconds`.
inline bool awaitFullscreenRequest(Display* x, Window w, double seconds) {
    const Atom state = XInternAtom(x, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            const auto& m = e.xclient;
            if (e.type == ClientMessage && m.window == w && m.message_type == state && m.data.l[0] == 1 &&
                (Atom(m.data.l[1]) == fullscreen || Atom(m.data.l[2]) == fullscreen)) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// What a window manager does with that request: the whole screen, the state noted.
inline void grantFullscreen(Display* x, Window w) {
    const Atom state = XInternAtom(x, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(x, w, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&fullscreen),
                    1);
    XMoveResizeWindow(x, w, 0, 0, unsigned(DisplayWidth(x, DefaultScreen(x))),
                      unsigned(DisplayHeight(x, DefaultScreen(x))));
    XSync(x, False);
}

}  // namespace window_testing

/*
 * Starts an X server as a child process, learns its display number through a pipe and keeps one
 * Xlib connection to it, which the free functions below use to read pixels, send events and play
 * window manager. The program under test is a second child, given the display's name in its
 * environment and its output sent to files in its working directory. The display must outlive the
 * program object, which holds a reference to it. Waits poll against a deadline, so a timeout is an
 * ordinary result: an empty optional, 0 or false.
 */
#pragma once
// A real window for tests: an X server of its own (Xvfb), the program started
// on it, and what a user and a window manager would do with the window: give
// it the keyboard, press keys (xdotool), ask it to close (WM_DELETE_WINDOW),
// grant its request for full screen, and look at what it shows.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/record/ffmpeg_process.h"

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace window_testing {

using Clock = std::chrono::steady_clock;

// Returns the child's pid, which the caller must reap, or -1. A bare name has to be found on the
// path, while a name with a slash is tried as given. `extra_env` wins over inherited variables,
// and `pass_fd`, if not negative, becomes descriptor 3 in the child.
inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
                   const std::filesystem::path& cwd, const std::filesystem::path& out,
                   const std::filesystem::path& err, int pass_fd = -1) {
    const auto program = host::findOnPath(args[0]);
    if (!program && args[0].find('/') == std::string::npos) return -1;
    std::vector<std::string> env(extra_env);
    for (char** e = environ; *e; ++e) {
        const std::string var(*e);
        // The key keeps its "=", so that an override of "DISPLAY=" replaces "DISPLAY=:0" but
        // leaves a longer name such as "DISPLAY_X=1" alone.
        const std::string key = var.substr(0, var.find('=') + 1);
        bool overridden = false;
        for (const auto& x : extra_env) overridden = overridden || x.starts_with(key);
        if (!overridden) env.push_back(var);
    }
    // These arrays point into the strings of `args` and `env`, so neither may change until
    // posix_spawn has returned.
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added: with the directory changed first, relative
    // `out` and `err` paths are resolved inside `cwd`.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (pass_fd >= 0) posix_spawn_file_actions_adddup2(&actions, pass_fd, 3);
    pid_t pid = -1;
    const std::string path = program ? program->string() : args[0];
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit code once `pid` has exited within `seconds`; -1 when killed by a signal.
inline std::optional<int> waitForExit(pid_t pid, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    // The status is looked at before the clock, so even 0 seconds gives one check. Success reaps
    // the child: a second call for the same pid finds nothing and runs to its timeout.
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < until);
    return std::nullopt;
}

// Xlib's default handler ends the process on a protocol error, such as a window vanishing between
// two calls. With this one the failing call just returns its failure value. The setting holds for
// the whole process.
extern "C" inline int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

class VirtualDisplay {
public:
    // With -displayfd the server picks a free display number itself and writes it, with a newline,
    // once it is up, so reading the pipe also waits for readiness. On failure the constructor
    // returns early and x() stays null.
    VirtualDisplay(int width, int height, const std::filesystem::path& dir) {
        int raw[2], fds[2];
        if (pipe2(raw, O_CLOEXEC) != 0) return;
        // Kept clear of 3, where Xvfb is to find the write end.
        for (int i = 0; i < 2; ++i) {
            fds[i] = fcntl(raw[i], F_DUPFD_CLOEXEC, 10);
            close(raw[i]);
        }
        pid_ = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
                      "-nolisten", "tcp"},
                     {}, dir, dir / "xvfb.out", dir / "xvfb.err", fds[1]);
        // The parent must drop its copy of the write end: otherwise a server that died before
        // writing would never produce end of file, and the read loop would block for good.
        close(fds[1]);
        std::string number;
        char c;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        // Reading "99" and a newline, for example, gives ":99".
        name_ = ":" + number;
        XSetErrorHandler(ignoreXErrors);
        display_ = XOpenDisplay(name_.c_str());
    }
    ~VirtualDisplay() {
        // The connection goes before the server does, since Xlib ends the process when it finds
        // its connection broken.
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitForExit(pid_, 5);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    Display* x() const { return display_; }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// The program on the virtual display, with the dummy sound driver, in `cwd`.
class ProgramInWindow {
public:
    ProgramInWindow(const VirtualDisplay& display, const std::vector<std::string>& args,
                    const std::filesystem::path& cwd)
        : display_(display), cwd_(cwd) {
        std::vector<std::string> argv = {DEMO_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        // In a sanitizer build: libdbus, which SDL's video loads, leaks a buffer at exit.
        const auto suppressions = cwd / "lsan.supp";
        if (FILE* f = std::fopen(suppressions.c_str(), "w")) {
            std::fputs("leak:libdbus-1.so\n", f);
            std::fclose(f);
        }
        pid_ = spawn(argv,
                     {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                      "LSAN_OPTIONS=suppressions=" + suppressions.string()},
                     cwd, cwd / "out.txt", cwd / "err.txt");
    }
    ~ProgramInWindow() {
        // A known exit code means the pid has been reaped and may belong to another process by
        // now, so it must not be signalled.
        if (pid_ > 0 && !exit_code_) {
            kill(pid_, SIGKILL);
            window_testing::waitForExit(pid_, 5);
        }
    }
    ProgramInWindow(const ProgramInWindow&) = delete;
    ProgramInWindow& operator=(const ProgramInWindow&) = delete;

    // The program's top-level window once it is mapped, or 0.
    Window waitForWindow(double seconds) {
        Display* x = display_.x();
        const Atom pid_atom = XInternAtom(x, "_NET_WM_PID", False);
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            Window root_return, parent, *children = nullptr;
            unsigned count = 0;
            Window found = 0;
            // Only direct children of the root are searched: with no window manager to reparent
            // it, a top-level window stays there.
            if (XQueryTree(x, DefaultRootWindow(x), &root_return, &parent, &children, &count)) {
                for (unsigned i = 0; i < count && !found; ++i) {
                    Atom type;
                    int format;
                    unsigned long items, after;
                    unsigned char* data = nullptr;
                    if (XGetWindowProperty(x, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                           &after, &data) == Success && data && items == 1) {
                        XWindowAttributes attr;
                        // Xlib hands back 32-bit property items as longs, even where a long has 64
                        // bits, hence the cast.
                        if (*reinterpret_cast<unsigned long*>(data) == unsigned(pid_) &&
                            XGetWindowAttributes(x, children[i], &attr) && attr.map_state == IsViewable) {
                            found = children[i];
                        }
                    }
                    if (data) XFree(data);
                }
                if (children) XFree(children);
            }
            if (found) return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    std::optional<int> waitForExit(double seconds) {
        // The code is kept because a child can be reaped only once. After a timeout it stays
        // empty, and the call may be repeated.
        if (!exit_code_) exit_code_ = window_testing::waitForExit(pid_, seconds);
        return exit_code_;
    }

    std::string output() const { return slurp(cwd_ / "out.txt"); }
    std::string errors() const { return slurp(cwd_ / "err.txt"); }

private:
    // A file that can't be opened reads as empty. While the program runs, this shows only what it
    // has flushed so far.
    static std::string slurp(const std::filesystem::path& p) {
        std::string s;
        if (FILE* f = std::fopen(p.c_str(), "rb")) {
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
            std::fclose(f);
        }
        return s;
    }

    const VirtualDisplay& display_;
    std::filesystem::path cwd_;
    pid_t pid_ = -1;
    std::optional<int> exit_code_;
};

// Pixels lie row by row: at width 1040, at(5, 2) reads index 2085. There is no bounds check, and a
// failed grab leaves width and height 0.
struct WindowImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
};

inline WindowImage grab(Display* x, Window w) {
    WindowImage image;
    XWindowAttributes attr;
    if (!XGetWindowAttributes(x, w, &attr)) return image;
    // The window must be viewable and lie within the screen, or the server refuses and the result
    // is null.
    XImage* xi = XGetImage(x, w, 0, 0, unsigned(attr.width), unsigned(attr.height), AllPlanes, ZPixmap);
    if (!xi) return image;
    image.width = attr.width;
    image.height = attr.height;
    image.rgb.resize(std::size_t(attr.width) * attr.height);
    for (int y = 0; y < attr.height; ++y) {
        for (int px = 0; px < attr.width; ++px) image.rgb[std::size_t(y) * attr.width + px] = XGetPixel(xi, px, y) & 0xFFFFFF;
    }
    XDestroyImage(xi);
    return image;
}

// Keyboard focus, as a click into the window would give it.
inline void focus(Display* x, Window w) {
    // The window must be viewable to take the focus. The sync makes sure the server has handled
    // this before xdotool, a separate client, sends its keys.
    XSetInputFocus(x, w, RevertToParent, CurrentTime);
    XSync(x, False);
}

// Presses `keys` (xdotool names, e.g. "F11", "Escape", "ctrl+q") into the focused window.
inline bool pressKey(const VirtualDisplay& display, const std::string& keys) {
    // No window is named, so the keys go wherever the focus is. A true result means xdotool
    // succeeded, not that the program has acted on the key yet.
    const std::string cmd = "DISPLAY=" + display.name() + " xdotool key " + keys + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// What the close button of a window manager sends.
inline void requestClose(Display* x, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(x, w, False, NoEventMask, &e);
    XSync(x, False);
}

// Listens for the requests windows send to a window manager.
inline void watchRequests(Display* x) {
    // Call this before triggering a request, as events sent earlier are not delivered afterwards.
    // The sync has the selection in place before another client acts.
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);
}

// True once `w` has asked the window manager for full screen within `seconds`.
inline bool awaitFullscreenRequest(Display* x, Window w, double seconds) {
    const Atom state = XInternAtom(x, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        // Drains the queue and discards whatever doesn't match, so other events that were waiting
        // are gone after this call.
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            // In `data.l`, item 0 is the action, where 1 means add (0 removes, 2 toggles), and
            // items 1 and 2 can name two states changed together, so either may be full screen.
            if (e.type == ClientMessage && e.xclient.window == w && e.xclient.message_type == state &&
                e.xclient.data.l[0] == 1 && (Atom(e.xclient.data.l[1]) == fullscreen || Atom(e.xclient.data.l[2]) == fullscreen)) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// What a window manager does for that request: the whole screen, and the state noted.
inline void grantFullscreen(Display* x, Window w) {
    const Atom state = XInternAtom(x, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
    // An Atom is a long-sized value, the form Xlib expects for 32-bit items. Replacing the
    // property drops any other states it listed.
    XChangeProperty(x, w, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&fullscreen), 1);
    XMoveResizeWindow(x, w, 0, 0, unsigned(DisplayWidth(x, DefaultScreen(x))), unsigned(DisplayHeight(x, DefaultScreen(x))));
    XSync(x, False);
}

}  // namespace window_testing

#pragma once
// A private X server (Xvfb) for window tests, the program started in it as a
// child process, and what a user does to its window: close it (the window
// manager's WM_DELETE_WINDOW) or type keys (xdotool).
#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

// Xvfb on a display number it picks itself; nothing when Xvfb is not installed.
class XvfbServer {
  public:
    XvfbServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XvfbServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// The program in a window on `display`, in `cwd`, with the dummy audio driver.
class WindowedDemo {
  public:
    WindowedDemo(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 const std::string& display) {
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::chdir(cwd.c_str()) != 0) ::_exit(126);
            const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::setenv("DISPLAY", display.c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::vector<char*> argv{const_cast<char*>(DEMO_BINARY)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(DEMO_BINARY, argv.data());
            ::_exit(127);
        }
    }
    ~WindowedDemo() {
        if (pid_ > 0 && !exit_status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    WindowedDemo(const WindowedDemo&) = delete;
    WindowedDemo& operator=(const WindowedDemo&) = delete;

    pid_t pid() const { return pid_; }
    // Waits up to `limit` for the program to end; its exit code (-1 when a
    // signal killed it), or nothing if it is still running.
    std::optional<int> waitForExit(std::chrono::milliseconds limit) {
        const auto give_up = std::chrono::steady_clock::now() + limit;
        while (!exit_status_) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() > give_up) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return exit_status_;
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> exit_status_;
};

namespace x_detail {

inline Window findNamed(Display* d, Window w, const std::string& name) {
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        // The program's window is "demo", then the part and the time after a space.
        const std::string_view t(title);
        const bool match =
            t.starts_with(name) && (t.size() == name.size() || t[name.size()] == ' ');
        XFree(title);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findNamed(d, children[i], name);
    if (children) XFree(children);
    return found;
}

}  // namespace x_detail

// Asks the window titled `name` (or `name` and more after a space) to close, as a window manager's
// close button does; false when there is no such window.
inline bool closeWindow(const std::string& display, const std::string& name) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    const Window w = x_detail::findNamed(d, DefaultRootWindow(d), name);
    if (w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
    }
    XCloseDisplay(d);
    return w != 0;
}

// Focuses the window titled `name`, once it is visible, and types `keys` there
// (xdotool's names, e.g. "ctrl+q"). xdotool's exit code is not looked at: it
// reports an error whenever the keys close the window before it has finished.
inline void typeInWindow(const std::string& display, const std::string& name, const std::string& keys) {
    const std::string command = "DISPLAY=" + display +
                                " xdotool search --sync --onlyvisible --name '^" + name +
                                "( |$)' windowfocus key " + keys + " >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str());
}

}  // namespace testing_support

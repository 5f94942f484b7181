#include "host/window_host.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "host/background_course.h"
#include "session/course/timeline_bar.h"
#include "host/sdl_window.h"
#include "host/stop_signals.h"
#include "platform/machine.h"

namespace host {

WindowHost::WindowHost(const session::Options& options, SdlWindow& window, BackgroundCourse& course, ShowMusic& music)
    : NativeHost(options, nullptr, music), window_(window), course_(course) {}

std::int64_t WindowHost::wallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

session::Input WindowHost::turn(session::Picture picture, const session::Overlay& overlay) {
    if (picture == session::Picture::New) session::renderScreen(platform::machine().vga, presented_++, frame_);
    // Before any picture, the way to --at shows its mark over black.
    if (picture == session::Picture::Held && frame_.pixels.empty()) {
        frame_.width = 320, frame_.height = 200;
        frame_.pixels.assign(std::size_t(320) * 200 * 4, 0);
    }
    if (picture != session::Picture::None) window_.present(frame_, overlay);
    // The title names the part and the second: made again only when the second changes.
    const auto second = std::int64_t(overlay.bar.now_ms / 1000);
    if (second != title_second_ || overlay.course != title_course_) {
        title_second_ = second;
        title_course_ = overlay.course;
        window_.setTitle(session::windowTitle(overlay.course, overlay.bar.now_ms));
    }
    WindowEvents events = window_.pollEvents();
    if (events.screenshot) screenshot();
    return std::move(events.input);
}

std::int64_t WindowHost::framePeriodNs() const {
    // At the display's own rate, every refresh shows a moment as far from the
    // one before as the next: 70 Hz on a 60 Hz display would show some 14 ms
    // apart and some 29. A display that does not say (Xvfb) gets the VGA's rate.
    const int hz = window_.refreshRate();
    return hz > 0 ? 1'000'000'000 / hz : kPresentPeriodNs;
}

void WindowHost::idle(std::int64_t ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }

const session::Course* WindowHost::course(bool wait) { return course_.get(wait); }

bool WindowHost::holdSignOffScreen() {
    for (;;) {
        session::renderScreen(platform::machine().vga, presented_++, frame_);
        window_.present(frame_);
        const WindowEvents events = window_.pollEvents();
        if (events.screenshot) screenshot();
        if (events.input.close || StopSignals::pending()) return true;
        if (!events.input.keys.empty()) return false;
        idle(kPresentPeriodNs);
    }
}

void WindowHost::screenshot() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "demo-%Y%m%d-%H%M%S", &local);
    // A second screenshot within the same second gets a number, not the first one's file.
    auto path = std::filesystem::current_path() / (std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = std::filesystem::current_path() / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    if (!writeScreen(path)) return;
    std::printf("demo: screenshot saved to %s\n", path.c_str());
    std::fflush(stdout);
}

}  // namespace host

#include "host/show_hook.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "host/png_writer.h"
#include "host/record/recorder.h"
#include "host/sdl_window.h"
#include "host/stop_signals.h"
#include "platform/errors.h"
#include "platform/machine.h"

namespace host {
namespace {

using platform::machine;
using platform::MachineClock;

std::int64_t wallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr std::int64_t kPresentPeriodNs = 1'000'000'000 / 70;

bool makeFolder(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return true;
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    if (ec) std::fprintf(stderr, "demo: cannot create %s: %s\n", folder->c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace

ShowHook::ShowHook(const Options& options, SdlWindow* window, Recorder* recorder)
    : options_(options),
      window_(window),
      recorder_(recorder),
      frame_period_ps_(MachineClock::kPsPerMs * 1000 / options.fps) {
    if (options.trace && !trace_.open(*options.trace)) {
        std::fprintf(stderr, "demo: cannot write trace %s\n", options.trace->c_str());
        ready_ = false;
    }
    ready_ = ready_ && makeFolder(options.frames) && makeFolder(options.part_frames);
    if (options.until_s) until_ps_ = std::int64_t(*options.until_s * 1e3) * MachineClock::kPsPerMs;
}

ShowOutcome ShowHook::run(const std::function<void()>& show) {
    ShowOutcome outcome = ShowOutcome::Stopped;
    try {
        show();
    } catch (const platform::EndOfShow& end) {
        const bool sign_off = end.kind == platform::EndOfShow::Kind::SignOff;
        trace_.write(sign_off ? "sign_off" : "quit");
        outcome = sign_off ? ShowOutcome::SignOff : ShowOutcome::Quit;
    } catch (const platform::HostStop& stop) {
        switch (stop.reason) {
            case platform::HostStop::Reason::TimeLimit: trace_.write("until"); break;
            case platform::HostStop::Reason::Signal:
                trace_.write("stopped", "\"reason\":\"signal\"");
                noteInterruption();
                break;
            case platform::HostStop::Reason::WindowClosed:
                trace_.write("stopped", "\"reason\":\"window\"");
                noteInterruption();
                break;
            default: trace_.write("stopped", "\"reason\":\"window\""); break;
        }
    }
    try {
        captureFrames();  // the frames due up to the very end
        if (recorder_) recordFadeOut();
    } catch (const platform::HostStop&) {
        // An output failed on the way and has said so.
    }
    if (options_.final_png) writeScreen(*options_.final_png);
    return outcome;
}

void ShowHook::noteInterruption() {
    interrupted_ = true;
    if (StopSignals::pending() == SIGINT) exit_code_ = 130;
}

void ShowHook::onSync() {
    if (StopSignals::pending()) throw platform::HostStop{platform::HostStop::Reason::Signal};
    const std::int64_t now = machine().clock.nowPs();
    if (until_ps_ >= 0 && now >= until_ps_) throw platform::HostStop{platform::HostStop::Reason::TimeLimit};
    if (next_key_ < options_.keys.size()) deliverKeys();
    if ((options_.frames || recorder_) && now >= next_frame_ps_) captureFrames();
    if (window_) presentIfDue();
}

void ShowHook::deliverKeys() {
    const double now_ms = machine().clock.nowMs();
    while (next_key_ < options_.keys.size() && options_.keys[next_key_].at_ms <= now_ms) {
        const ScheduledKey& k = options_.keys[next_key_++];
        trace_.scheduledKey(k.name, machine().keyboard.push(k.key));
    }
}

void ShowHook::captureFrames() {
    if (!options_.frames && !recorder_) return;
    const std::int64_t now = machine().clock.nowPs();
    while (next_frame_ps_ <= now) {
        renderScreen(machine().vga, frames_captured_ * 70 / std::uint64_t(options_.fps), frame_);
        if (options_.frames) {
            char name[32];
            std::snprintf(name, sizeof name, "frame%06llu.png", static_cast<unsigned long long>(frames_captured_));
            std::string error;
            if (!writePng(*options_.frames / name, frame_, error)) {
                std::fprintf(stderr, "demo: %s\n", error.c_str());
                throw platform::HostStop{platform::HostStop::Reason::UserQuit};
            }
        }
        if (recorder_ && !recorder_->addFrame(frame_)) throw platform::HostStop{platform::HostStop::Reason::UserQuit};
        ++frames_captured_;
        next_frame_ps_ += frame_period_ps_;
    }
}

void ShowHook::recordFadeOut() {
    // The last screen stays while the music fades, as it does in the window.
    recorder_->startFadeOut();
    for (int i = 0; i < recorder_->fadeFrames(); ++i) {
        renderScreen(machine().vga, frames_captured_++ * 70 / std::uint64_t(options_.fps), frame_);
        if (!recorder_->addFrame(frame_)) return;
    }
}

void ShowHook::presentIfDue() {
    const std::int64_t now = wallNs();
    if (now < next_present_ns_) return;
    next_present_ns_ = now + kPresentPeriodNs;
    renderScreen(machine().vga, presented_++, frame_);
    window_->present(frame_);
    handleWindowEvents();
}

void ShowHook::handleWindowEvents() {
    WindowEvents events = window_->pollEvents();
    for (const platform::BiosKey& key : events.keys) trace_.pressedKey(key, machine().keyboard.push(key));
    if (events.screenshot) screenshot();
    if (events.close) throw platform::HostStop{platform::HostStop::Reason::WindowClosed};
}

void ShowHook::holdSignOffScreen() {
    // The text screen stays, its cursor blinking, until a key or the window closes.
    for (;;) {
        renderScreen(machine().vga, presented_++, frame_);
        window_->present(frame_);
        WindowEvents events = window_->pollEvents();
        if (events.screenshot) screenshot();
        if (events.close || StopSignals::pending()) return noteInterruption();
        if (!events.keys.empty()) return;
        std::this_thread::sleep_for(std::chrono::nanoseconds(kPresentPeriodNs));
    }
}

bool ShowHook::writeScreen(const std::filesystem::path& path) {
    renderScreen(machine().vga, 0, frame_);
    std::string error;
    if (writePng(path, frame_, error)) return true;
    std::fprintf(stderr, "demo: %s\n", error.c_str());
    return false;
}

void ShowHook::screenshot() {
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

void ShowHook::onSectionStart(const platform::Section& s) {
    trace_.sectionStart(s);
    open_sections_.emplace_back(s, false);
}

void ShowHook::onSectionEnd(const platform::Section& s) {
    trace_.sectionEnd(s);
    if (open_sections_.empty()) return;
    const bool written = open_sections_.back().second;
    open_sections_.pop_back();
    if (!written) writePartFrame(s);
}

void ShowHook::onSignOff() {
    // A section that ends in the sign-off screen keeps its own last picture.
    for (auto& [section, written] : open_sections_) {
        if (!written) writePartFrame(section);
        written = true;
    }
}

void ShowHook::writePartFrame(const platform::Section& s) {
    if (!options_.part_frames) return;
    char name[32];
    if (s.number >= 0) std::snprintf(name, sizeof name, "part%02d.png", s.number);
    else std::snprintf(name, sizeof name, "%.*s.png", int(s.id.size()), s.id.data());
    writeScreen(*options_.part_frames / name);
}

void ShowHook::onModeSet(platform::VideoMode mode) { trace_.modeSet(mode); }

void ShowHook::onFile(std::string_view name, bool ok) { trace_.file(name, ok); }

void ShowHook::onKeyRead(std::string_view key) { trace_.keyRead(key); }

void ShowHook::onError(std::string_view what) { trace_.error(what); }

}  // namespace host

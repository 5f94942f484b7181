#include "host/show_hook.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <thread>

#include "host/audio/show_music.h"
#include "host/background_course.h"
#include "host/course/moment.h"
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
// The timeline shows this long after the mouse moves or a host key.
constexpr std::int64_t kBarShowsNs = 2'000'000'000;

bool makeFolder(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return true;
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    if (ec) std::fprintf(stderr, "demo: cannot create %s: %s\n", folder->c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace

ShowHook::ShowHook(const Options& options, SdlWindow* window, Recorder* recorder, ShowMusic& music,
                   BackgroundCourse* course)
    : options_(options),
      window_(window),
      recorder_(recorder),
      music_(music),
      course_(course),
      position_(options.at_ps),
      looping_(options.loop) {
    if (options.trace && !trace_.open(*options.trace)) {
        std::fprintf(stderr, "demo: cannot write trace %s\n", options.trace->c_str());
        ready_ = false;
    }
    ready_ = ready_ && makeFolder(options.frames) && makeFolder(options.part_frames);
    if (options.until_ps) until_ps_ = *options.until_ps;
}

ShowOutcome ShowHook::run(const std::function<void()>& prepare, const std::function<void()>& show) {
    std::optional<ShowOutcome> outcome;
    while (!(outcome = runOnce(prepare, show))) {
    }
    if (position_.runningUp() && *outcome != ShowOutcome::Stopped) {
        std::fprintf(stderr, "demo: --at %s: the run ends at %s\n", formatMoment(position_.landingMs()).c_str(),
                     formatMoment(machine().clock.nowMs()).c_str());
        exit_code_ = 2;
        return ShowOutcome::Stopped;
    }
    try {
        captureFrames();  // the frames due up to the very end
        if (recorder_) recordFadeOut();
    } catch (const platform::HostStop&) {
        // An output failed on the way and has said so.
    }
    if (options_.final_png && !writeScreen(*options_.final_png)) outputFailed();
    return *outcome;
}

std::optional<ShowOutcome> ShowHook::runOnce(const std::function<void()>& prepare,
                                             const std::function<void()>& show) {
    try {
        position_.restart();
        trace_.muteBefore(position_.landingPs());
        open_sections_.clear();
        prepare();
        if (position_.arrives(0)) land();
        show();
    } catch (const platform::EndOfShow& end) {
        const bool sign_off = end.kind == platform::EndOfShow::Kind::SignOff;
        if (position_.runningUp()) return sign_off ? ShowOutcome::SignOff : ShowOutcome::Quit;
        trace_.write(sign_off ? "sign_off" : "quit");
        if (looping_) {
            try {
                if (sign_off) holdBeforeLoop();
                position_.loop(machine().clock.nowNs());
                trace_.write("loop");
                return std::nullopt;
            } catch (const platform::HostStop& stop) {
                return stopped(stop);
            }
        }
        return sign_off ? ShowOutcome::SignOff : ShowOutcome::Quit;
    } catch (const platform::HostStop& stop) {
        return stopped(stop);
    }
    return ShowOutcome::Stopped;  // the show only ever ends by throwing
}

std::optional<ShowOutcome> ShowHook::stopped(const platform::HostStop& stop) {
    trace_.muteBefore(0);
    switch (stop.reason) {
        case platform::HostStop::Reason::Seek: return std::nullopt;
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
    return ShowOutcome::Stopped;
}

void ShowHook::land() {
    auto& clock = machine().clock;
    const std::int64_t now = clock.nowPs();
    if (window_) clock.continueAs(platform::ClockKind::RealTime);
    if (!music_started_) {
        music_.start(clock.nowNs());
        music_started_ = true;
    } else {
        music_.jump(position_.departedNs(), clock.nowNs());
    }
    if (position_.takeSeek()) {
        trace_.write("seek", "\"to\":" + formatExactMs(position_.landingPs()));
    }
    // Frames keep the numbers and times they have in the run from its start.
    if (frames_captured_ == 0 && now > 0) {
        frames_captured_ = firstFrameAtOrAfter(now, options_.fps);
        next_frame_ps_ = frameMomentPs(frames_captured_, options_.fps);
        if (recorder_) recorder_->startAt(std::int64_t(frames_captured_));
    }
    if (position_.loopedBefore()) {
        pass_first_frame_ = frames_captured_;
        next_frame_ps_ = 0;
    }
    // Scheduled keys before the moment are not part of the way there.
    while (next_key_ < options_.keys.size() && options_.keys[next_key_].at_ms * MachineClock::kPsPerMs < double(now)) {
        ++next_key_;
    }
    next_present_ns_ = 0;
}

void ShowHook::whileRunningUp() {
    // A long way there shows the timeline, with a busy mark, over the last picture.
    if (!window_) return;
    const std::int64_t wall = wallNs();
    if (wall < next_busy_ns_) return;
    next_busy_ns_ = wall + kPresentPeriodNs;
    if (wall - seek_wall_ns_ < 100'000'000 || frame_.pixels.empty()) return;
    window_->present(frame_, overlay(true));
    const WindowEvents events = window_->pollEvents();
    if (events.close) throw platform::HostStop{platform::HostStop::Reason::WindowClosed};
}

void ShowHook::holdBeforeLoop() {
    // 5 s of machine time on the sign-off screen: real time in the window.
    auto& clock = machine().clock;
    const std::int64_t until = clock.nowPs() + kSignOffBeforeLoopPs;
    while (clock.nowPs() < until) clock.syncPoint(MachineClock::kPsPerMs);
}

void ShowHook::seekTo(double ms) {
    if (paused_) {
        paused_ = false;
        music_.setPaused(false);
        trace_.write("resume");
    }
    position_.seek(ms, machine().clock.nowNs());
    seek_wall_ns_ = wallNs();
    next_busy_ns_ = 0;
    bar_until_ns_ = seek_wall_ns_ + kBarShowsNs;
    throw platform::HostStop{platform::HostStop::Reason::Seek};
}

Overlay ShowHook::overlay(bool busy) {
    const Course* course = course_ ? course_->get(false) : nullptr;
    if (!course || (!busy && !paused_ && wallNs() >= bar_until_ns_)) return {};
    const double now_ms = busy ? position_.landingMs() : machine().clock.nowMs();
    return {course, BarState{now_ms, busy, paused_, looping_}};
}

void ShowHook::noteInterruption() {
    interrupted_ = true;
    if (StopSignals::pending() == SIGINT) exit_code_ = 130;
}

void ShowHook::onSync() {
    if (StopSignals::pending()) throw platform::HostStop{platform::HostStop::Reason::Signal};
    const std::int64_t now = machine().clock.nowPs();
    if (position_.runningUp()) {
        if (!position_.arrives(now)) return whileRunningUp();
        land();
    }
    if (until_ps_ >= 0 && position_.elapsedPs(now) >= until_ps_) {
        throw platform::HostStop{platform::HostStop::Reason::TimeLimit};
    }
    if (next_key_ < options_.keys.size()) deliverKeys();
    if ((options_.frames || recorder_) && now >= next_frame_ps_) captureFrames();
    if (window_) presentIfDue();
}

std::int64_t ShowHook::quietUntilPs() const {
    // Every duty of onSync bounds this: one added there needs its moment here.
    // A start that runs up lands at its moment; only there do frames, keys and --until begin.
    // The window's busy mark goes by the wall clock, which a quiet stretch of machine time
    // (at most a second, passed in microseconds) does not hold up.
    if (position_.runningUp()) return position_.landingPs();
    // The window presents and pumps events at sync points: never quiet.
    if (window_) return 0;
    std::int64_t quiet = std::numeric_limits<std::int64_t>::max();
    // --until counts every pass of --loop: this pass's own time of it.
    if (until_ps_ >= 0) quiet = std::min(quiet, until_ps_ - position_.elapsedPs(0));
    if (options_.frames || recorder_) quiet = std::min(quiet, next_frame_ps_);
    if (next_key_ < options_.keys.size()) {
        // A nanosecond early, well clear of the rounding of milliseconds.
        const double key_ps = options_.keys[next_key_].at_ms * double(MachineClock::kPsPerMs);
        if (key_ps < double(quiet)) quiet = std::int64_t(key_ps) - MachineClock::kPsPerNs;
    }
    return quiet;
}

std::int64_t ShowHook::unseenUntilPs() const {
    // Part frames look at the screen at every section's end.
    if (options_.part_frames) return 0;
    return quietUntilPs();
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
                outputFailed();
                next_frame_ps_ = std::numeric_limits<std::int64_t>::max();  // no frames after a failed one
                throw platform::HostStop{platform::HostStop::Reason::UserQuit};
            }
        }
        if (recorder_ && !recorder_->addFrame(frame_)) throw platform::HostStop{platform::HostStop::Reason::UserQuit};
        ++frames_captured_;
        next_frame_ps_ = frameMomentPs(frames_captured_ - pass_first_frame_, options_.fps);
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
    window_->present(frame_, overlay());
    handleWindowEvents();
}

void ShowHook::handleWindowEvents() {
    WindowEvents events = window_->pollEvents();
    for (const platform::BiosKey& key : events.keys) trace_.pressedKey(key, machine().keyboard.push(key));
    if (events.screenshot) screenshot();
    if (events.close) throw platform::HostStop{platform::HostStop::Reason::WindowClosed};
    handleControls(events);
}

void ShowHook::handleControls(const WindowEvents& events) {
    if (events.pointer_moved || !events.controls.empty()) bar_until_ns_ = wallNs() + kBarShowsNs;
    const double now_ms = machine().clock.nowMs();
    if (events.bar_click) {
        if (const Course* course = course_ ? course_->get(false) : nullptr) seekTo(*events.bar_click * course->end_ms);
    }
    // Part skips need the course: they wait for it the first moments after start.
    auto course = [&] { return course_ ? course_->get(true) : nullptr; };
    for (const HostControl control : events.controls) {
        switch (control) {
            case HostControl::Pause:
                if (!paused_) pauseUntilResumed();
                break;
            case HostControl::NextPart:
                if (const Course* c = course()) {
                    if (const auto next = nextPartStart(*c, now_ms)) seekTo(*next);
                }
                break;
            case HostControl::ThisPart:
                if (const Course* c = course()) seekTo(partStartBefore(*c, now_ms));
                break;
            case HostControl::ToggleLoop: looping_ = !looping_; break;
            case HostControl::Restart: seekTo(0);
        }
    }
}

void ShowHook::pauseUntilResumed() {
    // The machine clock stands still: this loop runs inside one sync point.
    paused_ = true;
    trace_.write("pause");
    music_.setPaused(true);
    while (paused_) {
        window_->present(frame_, overlay());
        const WindowEvents events = window_->pollEvents();
        if (events.screenshot) screenshot();
        if (events.close) throw platform::HostStop{platform::HostStop::Reason::WindowClosed};
        if (StopSignals::pending()) throw platform::HostStop{platform::HostStop::Reason::Signal};
        const auto resume = std::find(events.controls.begin(), events.controls.end(), HostControl::Pause);
        if (resume != events.controls.end()) paused_ = false;
        WindowEvents others = events;
        others.controls.erase(std::remove(others.controls.begin(), others.controls.end(), HostControl::Pause),
                              others.controls.end());
        handleControls(others);  // a seek leaves the pause
        std::this_thread::sleep_for(std::chrono::nanoseconds(kPresentPeriodNs));
    }
    music_.setPaused(false);
    machine().clock.continueAs(platform::ClockKind::RealTime);
    trace_.write("resume");
    bar_until_ns_ = wallNs() + kBarShowsNs;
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
    if (!writeScreen(*options_.part_frames / name)) outputFailed();
}

void ShowHook::outputFailed() {
    if (exit_code_ == 0) exit_code_ = 1;
}

void ShowHook::onModeSet(platform::VideoMode mode) { trace_.modeSet(mode); }

void ShowHook::onFile(std::string_view name, bool ok) { trace_.file(name, ok); }

void ShowHook::onFileNotWritten(std::string_view name) {
    if (file_not_written_said_) return;
    file_not_written_said_ = true;
    std::fprintf(stderr, "demo: cannot write the marker file %.*s in the working folder; the screen is shown all the same\n",
                 int(name.size()), name.data());
}

void ShowHook::onKeyRead(std::string_view key) { trace_.keyRead(key); }

void ShowHook::onError(std::string_view what) { trace_.error(what); }

}  // namespace host

#include "session/session_runner.h"

#include <algorithm>
#include <utility>

#include "driver/show_driver.h"
#include "session/course/moment.h"
#include "platform/machine.h"

namespace session {
namespace {

using platform::HostStop;
using platform::machine;
using platform::MachineClock;

// While paused, the host's turn about as often as the VGA's frames.
constexpr std::int64_t kFramePeriodNs = 1'000'000'000 / 70;
// The timeline shows this long after the pointer moves or a control.
constexpr std::int64_t kBarShowsNs = 2'000'000'000;
// On the simulated clock (the way to a moment, a headless page), which runs
// hundreds of times faster than real time, the wall clock is read only this
// often in machine time.
constexpr std::int64_t kSimulatedCheckPs = 2 * MachineClock::kPsPerMs;
// The way to a moment shows its busy mark once it has taken this long.
constexpr std::int64_t kBusyAfterNs = 100'000'000;
// The scan code of Esc.
constexpr std::uint8_t kEscScan = 0x01;

}  // namespace

SessionRunner::SessionRunner(const Options& options, Host& host, TraceWriter& trace)
    : options_(options),
      host_(host),
      trace_(trace),
      position_(options.at_ps),
      looping_(options.loop),
      volume_percent_(options.volume),
      until_ps_(options.until_ps.value_or(-1)) {}

Outcome SessionRunner::run(const MachineSetup& setup, const std::string& command_tail) {
    auto& m = machine();
    m.clock.setHook(this);
    m.setObserver(this);
    seek_wall_ns_ = host_.wallNs();  // --at is the first way to a moment
    std::optional<Outcome> outcome;
    while (!(outcome = runOnce(setup, command_tail))) {
    }
    if (position_.runningUp() && *outcome != Outcome::Stopped) {
        message_ = "--at " + formatMoment(position_.landingMs()) + ": the run ends at " +
                   formatMoment(m.clock.nowMs());
        outcome = Outcome::NeverLanded;
    } else {
        try {
            host_.finish();
        } catch (const HostStop&) {
            // An output failed on the way and has said so.
        }
    }
    m.clock.setHook(nullptr);
    m.setObserver(nullptr);
    return *outcome;
}

std::optional<Outcome> SessionRunner::runOnce(const MachineSetup& setup, const std::string& command_tail) {
    try {
        position_.restart();
        trace_.muteBefore(position_.landingPs());
        landing_ps_ = position_.landingPs();
        sections_traced_.clear();
        // Every start runs on the simulated clock; a real-time run switches when it lands.
        prepareMachine(setup);
        // The machine's clock starts again from 0, and so do the checks that go by it.
        lost_ps_seen_ = 0;
        next_wall_check_ps_ = 0;
        if (position_.arrives(0)) land();
        showStart(command_tail);
    } catch (const platform::EndOfShow& end) {
        const bool sign_off = end.kind == platform::EndOfShow::Kind::SignOff;
        const Outcome outcome = sign_off ? Outcome::SignOff : Outcome::Quit;
        if (position_.runningUp()) return outcome;
        trace_.write(sign_off ? "sign_off" : "quit");
        if (!looping_) return outcome;
        try {
            if (sign_off) holdBeforeLoop();
            position_.loop(machine().clock.nowNs());
            trace_.write("loop");
            return std::nullopt;
        } catch (const HostStop& stop) {
            return stopped(stop);
        }
    } catch (const HostStop& stop) {
        return stopped(stop);
    }
    return Outcome::Stopped;  // the show only ever ends by throwing
}

std::optional<Outcome> SessionRunner::stopped(const HostStop& stop) {
    trace_.muteBefore(0);
    switch (stop.reason) {
        case HostStop::Reason::Seek: return std::nullopt;
        case HostStop::Reason::TimeLimit: trace_.write("until"); break;
        case HostStop::Reason::Signal:
            trace_.write("stopped", "\"reason\":\"signal\"");
            interruption_ = stop.reason;
            break;
        case HostStop::Reason::WindowClosed:
            trace_.write("stopped", "\"reason\":\"window\"");
            interruption_ = stop.reason;
            break;
        case HostStop::Reason::UserQuit: trace_.write("stopped", "\"reason\":\"window\""); break;
    }
    return Outcome::Stopped;
}

void SessionRunner::land() {
    auto& clock = machine().clock;
    const std::int64_t now = clock.nowPs();
    if (!music_started_) host_.musicStart(clock.nowNs());
    else host_.musicJump(position_.departedNs(), clock.nowNs());
    music_started_ = true;
    // Real time follows the wall clock from here, however long the music took to get there.
    if (host_.realTime()) clock.continueAs(platform::ClockKind::RealTime);
    if (position_.takeSeek()) trace_.write("seek", "\"to\":" + formatExactMs(position_.landingPs()));
    host_.outputsLanded(now, position_.loopedBefore());
    // Scheduled keys before the moment are not part of the way there.
    const auto& keys = options_.keys;
    while (next_key_ < keys.size() && keys[next_key_].at_ms * MachineClock::kPsPerMs < double(now)) ++next_key_;
    // Keys the viewer pressed on the way reach the show here.
    for (const platform::BiosKey key : std::exchange(keys_on_landing_, {})) {
        trace_.pressedKey(key, machine().keyboard.push(key));
    }
    next_wall_check_ps_ = 0;
    next_turn_ns_ = 0;
    next_frame_ns_ = 0;
    settlePause();
    if (paused_) pauseUntilResumed();
}

void SessionRunner::onSync() {
    if (const auto stop = host_.stopRequested()) throw HostStop{*stop};
    const std::int64_t now = machine().clock.nowPs();
    if (position_.runningUp()) {
        if (!position_.arrives(now)) return maybeTurn();
        land();
    }
    if (until_ps_ >= 0 && position_.elapsedPs(now) >= until_ps_) throw HostStop{HostStop::Reason::TimeLimit};
    if (next_key_ < options_.keys.size()) deliverKeys();
    host_.atSync(now);
    maybeTurn();
}

void SessionRunner::maybeTurn() {
    if (host_.turnPeriodNs() < 0) return;
    auto& clock = machine().clock;
    const std::int64_t now_ps = clock.nowPs();
    if (now_ps < next_wall_check_ps_) return;
    const std::int64_t check_ps = host_.wallCheckPs();
    const bool simulated = position_.runningUp() || !host_.realTime();
    next_wall_check_ps_ = now_ps + (simulated ? std::max(check_ps, kSimulatedCheckPs) : check_ps);
    const std::int64_t wall = host_.wallNs();
    // A drag's way to a moment shows its preview at once, a long way the held
    // picture with the busy mark; a real-time run the machine's screen.
    Picture picture = host_.realTime() ? Picture::New : Picture::None;
    if (position_.runningUp()) {
        const bool shows = scrub_way_ || wall - seek_wall_ns_ >= kBusyAfterNs;
        picture = shows ? Picture::Held : Picture::None;
    }
    const bool frame_due = picture != Picture::None && wall >= next_frame_ns_;
    if (!frame_due && wall < next_turn_ns_) return;
    if (frame_due) {
        // On the host's beat: a picture late by less than a period keeps the
        // beat, so that the moments shown stay evenly spaced.
        const std::int64_t period = host_.framePeriodNs();
        const bool on_beat = next_frame_ns_ > 0 && wall - next_frame_ns_ < period;
        next_frame_ns_ = (on_beat ? next_frame_ns_ : wall) + period;
    }
    if (clock.lostPs() != lost_ps_seen_) {
        // The host stalled and the show is late against the wall clock: the music comes along.
        host_.musicJump(clock.nowNs(), clock.nowNs());
        clock.continueAs(platform::ClockKind::RealTime);  // not counting the jump itself
        lost_ps_seen_ = clock.lostPs();
    }
    const Input input = host_.turn(frame_due ? picture : Picture::None, overlay(position_.runningUp()));
    next_turn_ns_ = host_.wallNs() + host_.turnPeriodNs();
    take(input);
}

void SessionRunner::take(const Input& input) {
    if (input.close) throw HostStop{HostStop::Reason::WindowClosed};
    if (input.activity || !input.controls.empty()) bar_until_ns_ = host_.wallNs() + kBarShowsNs;
    for (const platform::BiosKey key : input.keys) {
        // Esc closes an open list, as a viewer expects of an overlay, and
        // does not reach the show (where it would end the part or the show).
        if (key.scan == kEscScan && (help_shown_ || parts_shown_)) {
            help_shown_ = parts_shown_ = false;
            continue;
        }
        if (position_.runningUp()) keys_on_landing_.push_back(key);
        else trace_.pressedKey(key, machine().keyboard.push(key));
    }
    // Controls after one that starts the show again wait for the next turn.
    pending_controls_.insert(pending_controls_.end(), input.controls.begin(), input.controls.end());
    while (!pending_controls_.empty()) {
        const Control control = pending_controls_.front();
        pending_controls_.pop_front();
        // Of a drag's moves since the last turn, only the newest is gone to.
        const bool moved_on = control.kind == ControlKind::ScrubTo && !pending_controls_.empty() &&
                              pending_controls_.front().kind == ControlKind::ScrubTo;
        if (!moved_on) apply(control);
    }
    // Paused by this input: the run waits here, taking the next ones.
    if (paused_ && !pausing_ && !position_.runningUp()) pauseUntilResumed();
}

void SessionRunner::apply(const Control& control) {
    // Part skips go from where the viewer is: on the way to a moment, from that moment.
    const double at_ms = viewerMs();
    // Part skips, the end and steps on need the course: they wait for it the
    // first moments after start.
    const bool needs_course = control.kind == ControlKind::NextPart ||
                              control.kind == ControlKind::ThisPart ||
                              control.kind == ControlKind::ToEnd ||
                              (control.kind == ControlKind::StepBy && control.value > 0);
    const Course* course = host_.course(needs_course);
    switch (control.kind) {
        case ControlKind::Pause:
            // While the timeline is held the run holds: Pause decides how it goes on after.
            if (scrub_) {
                scrub_->play_after = !scrub_->play_after;
            } else {
                want_paused_ = !want_paused_;
                settlePause();
            }
            break;
        case ControlKind::NextPart:
            if (course) {
                if (const auto next = nextPartStart(*course, at_ms)) seekTo(*next);
            }
            break;
        case ControlKind::ThisPart:
            if (course) seekTo(partStartBefore(*course, at_ms));
            break;
        case ControlKind::Restart: seekTo(0); break;
        case ControlKind::ToggleLoop: looping_ = !looping_; break;
        case ControlKind::SeekTo: seekTo(control.value); break;
        case ControlKind::SeekAlong:
            if (course) seekTo(std::clamp(control.value, 0.0, 1.0) * barSpanMs(*course, at_ms));
            break;
        case ControlKind::ScrubTo: scrubTo(control.value); break;
        case ControlKind::ScrubEnd: scrubEnd(); break;
        case ControlKind::ToEnd:
            if (course && course->ends) seekTo(lastSecondMs(*course));
            break;
        case ControlKind::StepBy:
            stepBy(control.value, at_ms);
            break;
        case ControlKind::Volume:
            setVolume(std::clamp(volume_percent_ + int(control.value), 0, 100), false);
            break;
        case ControlKind::VolumeTo:
            setVolume(std::clamp(int(control.value), 0, 100), false);
            break;
        case ControlKind::Mute:
            setVolume(volume_percent_, !muted_);
            break;
        case ControlKind::Help:
            help_shown_ = !help_shown_;
            parts_shown_ = false;
            break;
        case ControlKind::Parts:
            parts_shown_ = !parts_shown_;
            help_shown_ = false;
            break;
        case ControlKind::FullScreen:
        case ControlKind::Screenshot:
        case ControlKind::Quit:
            break;  // the host's own
    }
}

void SessionRunner::stepBy(double seconds, double at_ms) {
    double to = std::max(0.0, at_ms + seconds * 1e3);
    if (seconds > 0) {
        // On, but not past the course's last second (from there the show would end unseen).
        const Course* course = host_.course(false);
        if (!course) return;
        if (course->ends) {
            const double last = lastSecondMs(*course);
            if (at_ms >= last) return;
            to = std::min(to, last);
        }
    }
    seekTo(to);
}

void SessionRunner::setVolume(int percent, bool muted) {
    volume_percent_ = percent;
    muted_ = muted;
    host_.musicVolume(muted ? 0 : percent);
    char value[40];
    std::snprintf(value, sizeof value, "\"percent\":%d,\"muted\":%s", percent,
                  muted ? "true" : "false");
    trace_.write("volume", value);
}

double SessionRunner::withinCourse(double ms) {
    // From the very end of a course that ends (the bar's right end), the show
    // would end before landing: the last second instead, as Ctrl+End goes.
    const Course* course = host_.course(false);
    if (course && course->ends && ms >= course->end_ms) ms = lastSecondMs(*course);
    return std::max(ms, 0.0);
}

void SessionRunner::seekTo(double ms) {
    ms = withinCourse(ms);
    // A seek plays (from a paused run too), and ends a drag.
    scrub_.reset();
    if (paused_) want_paused_ = false;
    settlePause();
    goTo(ms, false);
}

void SessionRunner::goTo(double ms, bool scrubbing) {
    auto& clock = machine().clock;
    scrub_way_ = scrubbing;
    seek_wall_ns_ = host_.wallNs();
    bar_until_ns_ = seek_wall_ns_ + kBarShowsNs;
    next_frame_ns_ = 0;
    if (position_.runningUp()) {
        // A newer seek replaces the one under way; one still ahead needs no new start.
        position_.retarget(ms);
        if (position_.landingPs() < clock.nowPs()) throw HostStop{HostStop::Reason::Seek};
        trace_.muteBefore(position_.landingPs());
        landing_ps_ = position_.landingPs();
        return;
    } else {
        position_.seek(ms, clock.nowNs());
    }
    throw HostStop{HostStop::Reason::Seek};
}

void SessionRunner::scrubTo(double ms) {
    ms = withinCourse(ms);
    if (!scrub_) {
        // The run holds while the timeline is held.
        scrub_ = Scrub{!want_paused_};
        want_paused_ = true;
        settlePause();
    }
    // Already on the way there, or holding there.
    const auto to_ps = std::int64_t(ms * double(MachineClock::kPsPerMs));
    if (scrub_way_ && to_ps == position_.landingPs()) return;
    goTo(ms, true);
}

void SessionRunner::scrubEnd() {
    if (!scrub_) return;
    want_paused_ = !scrub_->play_after;
    scrub_.reset();
    // On the way still: the run goes on (or stays paused) from the landing.
    settlePause();
}

void SessionRunner::settlePause() {
    if (position_.runningUp() || want_paused_ == paused_) return;
    if (want_paused_) pause();
    else resume();
}

void SessionRunner::pause() {
    paused_ = true;
    trace_.write("pause");
    host_.musicPaused(true);
}

void SessionRunner::resume() {
    paused_ = false;
    scrub_way_ = false;  // the run goes on from the moment it held
    host_.musicPaused(false);
    if (host_.realTime()) machine().clock.continueAs(platform::ClockKind::RealTime);
    trace_.write("resume");
    bar_until_ns_ = host_.wallNs() + kBarShowsNs;
}

void SessionRunner::pauseUntilResumed() {
    // The machine clock stands still: this loop runs inside one sync point.
    // Left when resumed, or by the HostStop of a seek or a close.
    struct Pausing {
        bool& flag;
        ~Pausing() { flag = false; }
    } pausing{pausing_ = true};
    // The screen where the run stopped, then held.
    Picture picture = Picture::New;
    while (paused_) {
        if (const auto stop = host_.stopRequested()) throw HostStop{*stop};
        // Pause resumes, a seek leaves the pause.
        take(host_.turn(std::exchange(picture, Picture::Held), overlay(false)));
        if (paused_) host_.idle(kFramePeriodNs);
    }
}

void SessionRunner::holdBeforeLoop() {
    // 5 s of machine time on the sign-off screen: real time in the window.
    auto& clock = machine().clock;
    const std::int64_t until = clock.nowPs() + kSignOffBeforeLoopPs;
    while (clock.nowPs() < until) clock.syncPoint(MachineClock::kPsPerMs);
}

void SessionRunner::deliverKeys() {
    const double now_ms = machine().clock.nowMs();
    const auto& keys = options_.keys;
    while (next_key_ < keys.size() && keys[next_key_].at_ms <= now_ms) {
        const ScheduledKey& k = keys[next_key_++];
        trace_.scheduledKey(k.name, machine().keyboard.push(k.key));
    }
}

double SessionRunner::viewerMs() const {
    return position_.runningUp() ? position_.landingMs() : machine().clock.nowMs();
}

Overlay SessionRunner::overlay(bool busy) const {
    Overlay o;
    o.course = host_.course(false);
    o.help = help_shown_;
    o.parts = parts_shown_;
    o.shown = busy || paused_ || help_shown_ || parts_shown_ || host_.wallNs() < bar_until_ns_;
    o.bar = BarState{viewerMs(), busy, want_paused_, looping_, muted_ ? 0 : volume_percent_};
    o.preview_ms = previewMs();
    return o;
}

std::optional<double> SessionRunner::previewMs() const {
    if (!scrub_way_ || !position_.runningUp()) return std::nullopt;
    return position_.landingMs();
}

std::int64_t SessionRunner::quietUntilPs() const {
    // Every duty of onSync bounds this: one added there needs its moment here.
    // A start that runs up lands at its moment; only there do keys, outputs and --until begin.
    if (position_.runningUp()) return position_.landingPs();
    // A real-time host presents and takes input at sync points: never quiet.
    if (host_.realTime()) return 0;
    std::int64_t quiet = host_.outputsQuietUntilPs();
    // --until counts every pass of --loop: this pass's own time of it.
    if (until_ps_ >= 0) quiet = std::min(quiet, until_ps_ - position_.elapsedPs(0));
    if (next_key_ < options_.keys.size()) {
        // A nanosecond early, well clear of the rounding of milliseconds.
        const double key_ps = options_.keys[next_key_].at_ms * double(MachineClock::kPsPerMs);
        if (key_ps < double(quiet)) quiet = std::int64_t(key_ps) - MachineClock::kPsPerNs;
    }
    return quiet;
}

std::int64_t SessionRunner::unseenUntilPs() const {
    if (host_.looksAtSectionEnds()) return 0;
    return quietUntilPs();
}

void SessionRunner::onSectionStart(const platform::Section& s) {
    trace_.sectionStart(s);
    sections_traced_.push_back(machine().clock.nowPs() >= landing_ps_);
    host_.sectionStarted(s);
}

void SessionRunner::onSectionEnd(const platform::Section& s) {
    bool traced = true;
    if (!sections_traced_.empty()) {
        traced = sections_traced_.back();
        sections_traced_.pop_back();
    }
    // A part the way to a moment went through and that ends at that very
    // moment was not watched: its end is no event of the run.
    if (traced || machine().clock.nowPs() > landing_ps_) trace_.sectionEnd(s);
    host_.sectionEnded(s);
}

}  // namespace session

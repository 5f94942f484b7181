#pragma once
// One viewing session of the show, the same in every host: the window, the
// page, a headless or recorded run, a test. The runner owns the run's course:
// every start of the show runs up to its landing moment on the simulated
// clock (--at, a seek, a part skip), showing and playing nothing; from there
// the run plays in real time or stays simulated. It stops at --until, delivers
// the --keys schedule, takes the viewer's keys and controls, pauses, loops
// (holding a sign-off screen 5 s first) and writes the trace's events.
//
// A drag on the timeline scrubs: the run pauses while the bar is held, each
// move goes to the moment under the pointer (a newer one replacing the way
// there under way), and a landing holds there. On the way, the overlay asks
// the host to show the course's preview of that moment as the screen; on
// release the run goes on from the last moment, playing or paused as before.
//
// What a host provides, and when the runner calls it (all on the show's one
// thread, from inside the run):
//
//   realTime()       Whether the run plays in real time once landed (window,
//                    live page) or stays on the simulated clock throughout.
//   wallNs()         The host's monotonic clock. Read at sync points, but
//                    never more often than every `wallCheckPs()` of machine
//                    time once landed in real time, nor than every 2 ms of
//                    machine time on the simulated clock (the way to a
//                    moment, a headless page), which runs hundreds of times
//                    faster than real time.
//   turnPeriodNs()   How often, in wall time, the host wants its turn even
//                    without a picture; < 0: never (a headless native run,
//                    which then reads no wall clock at all).
//   framePeriodNs()  How often, in wall time, a new picture is due: the
//                    display's own rate where the host knows it, else 70 Hz.
//   turn(picture, overlay)
//                    The host's turn, when a picture is due or
//                    turnPeriodNs() has passed: it presents what
//                    it is asked to (the machine's screen now, the picture it
//                    last showed with the timeline, or nothing; in place of
//                    either, a drag's preview while the overlay names one),
//                    pumps its events and returns the viewer's input since
//                    the last turn. While paused, once per idle().
//   idle(ns)         Waits while paused: sleep, or give the browser its turn.
//   stopRequested()  Checked at every sync point and while paused: a signal.
//   course(wait)     Where the parts start, once known (for part skips and
//                    the bar); with `wait`, waits for it. Null: none.
//   music*()         Sound: started at the first landing, moved at later
//                    ones, paused and resumed with the run, made louder,
//                    quieter or silent by the viewer.
//   outputs          What the host writes (frames, a video, part frames, the
//                    last screen): when it next needs a sync point, the
//                    landing, the call at each sync point after landing,
//                    sections, the sign-off, and the end of the run.
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "session/course/course.h"
#include "session/course/course_position.h"
#include "session/course/timeline_bar.h"
#include "session/options.h"
#include "session/trace_writer.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/machine_clock.h"
#include "platform/observer.h"
#include "session/controls.h"
#include "session/machine_setup.h"

namespace session {

// What a host's turn brings: the viewer's doing since the last one.
struct Input {
    std::vector<platform::BiosKey> keys;  // for the show's keyboard buffer
    std::vector<Control> controls;
    bool close = false;     // the window closed, Ctrl+Q: the run stops at once
    bool activity = false;  // the pointer moved: the timeline shows a while
};

// What the host is asked to show at its turn.
enum class Picture {
    None,  // nothing: only events
    Held,  // the picture last shown (or black before any), with the overlay
    New,   // the machine's screen as it stands now, with the overlay
};

// The timeline over the picture: shown after activity, while paused, while on
// the way to a moment and while a list is open. `course` may be null (not
// mapped yet). The lists are of the host keys (help) and of the parts.
struct Overlay {
    bool shown = false;
    const Course* course = nullptr;
    BarState bar;
    bool help = false;
    bool parts = false;
    // On a drag's way to a moment: the host shows the course's preview of it
    // (course->previews) as the screen, scaled to fill it, where it has one.
    // Drawn like the bar, over the presented picture only.
    std::optional<double> preview_ms;
};

class Host {
public:
    virtual ~Host() = default;

    virtual bool realTime() const = 0;
    virtual std::int64_t wallNs() { return 0; }
    // 0: every sync point once landed (a cheap clock).
    virtual std::int64_t wallCheckPs() const { return 0; }
    virtual std::int64_t turnPeriodNs() const { return -1; }
    // How often, in wall time, a new picture is presented: the VGA's 70 Hz
    // unless the host knows its display's own rate.
    virtual std::int64_t framePeriodNs() const { return 1'000'000'000 / 70; }
    virtual Input turn(Picture /*picture*/, const Overlay& /*overlay*/) { return {}; }
    virtual void idle(std::int64_t /*ns*/) {}
    virtual std::optional<platform::HostStop::Reason> stopRequested() { return std::nullopt; }
    virtual const Course* course(bool /*wait*/) { return nullptr; }

    // The first landing at machine time `at_ns`.
    virtual void musicStart(std::int64_t /*at_ns*/) {}
    // The run goes on from `to_ns` instead of `from_ns`.
    virtual void musicJump(std::int64_t /*from_ns*/, std::int64_t /*to_ns*/) {}
    virtual void musicPaused(bool /*paused*/) {}
    // The music's volume, 0 (muted) to 100 percent of the song's own.
    virtual void musicVolume(int /*percent*/) {}

    // The next machine time the host's outputs need a sync point at.
    virtual std::int64_t outputsQuietUntilPs() const { return std::numeric_limits<std::int64_t>::max(); }
    // Whether an output looks at the screen at every section's end.
    virtual bool looksAtSectionEnds() const { return false; }
    // The run has landed at machine time `now_ps`; `looped_before`: in a later pass of --loop.
    virtual void outputsLanded(std::int64_t /*now_ps*/, bool /*looped_before*/) {}
    // At every sync point after landing, before the turn. May throw HostStop
    // (an output failed).
    virtual void atSync(std::int64_t /*now_ps*/) {}
    virtual void sectionStarted(const platform::Section& /*s*/) {}
    virtual void sectionEnded(const platform::Section& /*s*/) {}
    virtual void signingOff() {}
    // The marker file the show leaves could not be written; the show goes on.
    virtual void fileNotWritten(std::string_view /*name*/) {}
    // The run is over (not interrupted before landing): the last outputs.
    virtual void finish() {}
};

enum class Outcome {
    SignOff,      // the show ended in its sign-off screen
    Quit,         // the show ended without one
    Stopped,      // --until, the viewer or a failed output stopped it
    NeverLanded,  // the run ended before its landing moment (message())
};

class SessionRunner : public platform::SyncHook, public platform::Observer {
public:
    // `options`: --at, --until, --loop and --keys of the run.
    SessionRunner(const Options& options, Host& host, TraceWriter& trace);

    // Runs the show for `command_tail` until it ends or stops, starting it
    // again from `setup` at every seek and loop. Sets itself as the machine's
    // hook and observer for the run.
    Outcome run(const MachineSetup& setup, const std::string& command_tail);
    // For NeverLanded: "--at 2:00: the run ends at 0:58".
    const std::string& message() const { return message_; }
    // How the viewer stopped the run: a signal or the window; nothing otherwise.
    std::optional<platform::HostStop::Reason> interruption() const { return interruption_; }

    bool landed() const { return !position_.runningUp(); }
    // Where the run is on its course for the viewer: the landing moment while on the way there.
    double viewerMs() const;
    bool paused() const { return paused_; }
    // The moment whose preview stands for the screen: on a drag's way there.
    std::optional<double> previewMs() const;
    bool looping() const { return looping_; }
    void setLooping(bool on) { looping_ = on; }
    // The music's level, 0..100, and whether it is muted.
    int volumePercent() const { return volume_percent_; }
    bool muted() const { return muted_; }
    // Before the run: it starts muted (a page keeps its mute from run to run).
    void setMuted(bool on) { muted_ = on; }

    void onSync() override;
    std::int64_t quietUntilPs() const override;
    std::int64_t unseenUntilPs() const override;
    void onSectionStart(const platform::Section& s) override;
    void onSectionEnd(const platform::Section& s) override;
    void onModeSet(platform::VideoMode mode) override { trace_.modeSet(mode); }
    void onFile(std::string_view name, bool ok) override { trace_.file(name, ok); }
    void onKeyRead(std::string_view key) override { trace_.keyRead(key); }
    void onError(std::string_view what) override { trace_.error(what); }
    void onSignOff() override { host_.signingOff(); }
    void onFileNotWritten(std::string_view name) override { host_.fileNotWritten(name); }

private:
    std::optional<Outcome> runOnce(const MachineSetup& setup, const std::string& command_tail);
    std::optional<Outcome> stopped(const platform::HostStop& stop);
    void land();
    void deliverKeys();
    // The host's turn, if its time has come, with a picture if one is due.
    void maybeTurn();
    void take(const Input& input);
    void apply(const Control& control);
    // `ms`, not before 0, and from the end of a course that ends its last second.
    double withinCourse(double ms);
    // Throws HostStop to start the show again, unless a way there under way can go on.
    void seekTo(double ms);
    // To `ms`, the pause as it is; `scrubbing`: for a drag, whose way shows previews.
    void goTo(double ms, bool scrubbing);
    void scrubTo(double ms);
    void scrubEnd();
    // Pauses or resumes as wanted, once landed (the trace and the music know only landed moments).
    void settlePause();
    void stepBy(double seconds, double at_ms);
    void setVolume(int percent, bool muted);
    void pause();
    void resume();
    // Takes the host's turns until the run resumes or leaves for another moment.
    void pauseUntilResumed();
    void holdBeforeLoop();
    Overlay overlay(bool busy) const;

    const Options& options_;
    Host& host_;
    TraceWriter& trace_;
    CoursePosition position_;
    bool looping_;
    bool paused_ = false;       // as the trace, the music and the host were told
    bool want_paused_ = false;  // as the viewer wants it: paused_ from the next landing
    // While the timeline is held: whether the run plays again on release.
    struct Scrub {
        bool play_after;
    };
    std::optional<Scrub> scrub_;
    // The landing moment was asked for by a drag and the run has not gone on from it.
    bool scrub_way_ = false;
    bool help_shown_ = false;
    bool parts_shown_ = false;
    int volume_percent_;
    bool muted_ = false;
    bool pausing_ = false;  // in pauseUntilResumed
    bool music_started_ = false;
    std::int64_t landing_ps_ = 0;  // where this start of the show lands
    std::int64_t until_ps_;        // -1: none
    std::size_t next_key_ = 0;
    std::deque<platform::BiosKey> keys_on_landing_;
    std::deque<Control> pending_controls_;
    std::int64_t next_wall_check_ps_ = 0;
    std::int64_t next_turn_ns_ = 0;
    std::int64_t next_frame_ns_ = 0;
    std::int64_t seek_wall_ns_ = 0;
    std::int64_t bar_until_ns_ = 0;
    std::int64_t lost_ps_seen_ = 0;
    // Sections running now, and whether their start was traced.
    std::vector<bool> sections_traced_;
    std::optional<platform::HostStop::Reason> interruption_;
    std::string message_;
};

}  // namespace session

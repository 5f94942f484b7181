#pragma once
// Where the show and the host meet: at every sync point the hook delivers the
// scheduled keys, captures frames whose time has come, presents to the window
// and pumps its events; as the machine's observer it writes the trace and the
// part frames. It also moves the run along its course: a seek stops the show
// and runs it again from its start, silently on the simulated clock, up to the
// moment asked for; a pause holds the machine clock; --loop starts it again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/course/course_position.h"
#include "host/frame_renderer.h"
#include "host/options.h"
#include "host/sdl_window.h"
#include "host/trace_writer.h"
#include "platform/errors.h"
#include "platform/machine_clock.h"
#include "platform/observer.h"

namespace host {

class Recorder;
class ShowMusic;
class BackgroundCourse;

enum class ShowOutcome { SignOff, Quit, Stopped };

class ShowHook : public platform::SyncHook, public platform::Observer {
public:
    ShowHook(const Options& options, SdlWindow* window, Recorder* recorder, ShowMusic& music,
             BackgroundCourse* course);

    // False when an output could not be opened (a message has been printed).
    bool ready() const { return ready_; }
    // Runs the show until it ends or the host stops it. Each time the run
    // starts again, `prepare` resets the machine and `show` starts the show.
    ShowOutcome run(const std::function<void()>& prepare, const std::function<void()>& show);
    // While the show runs up to a moment on the simulated clock.
    bool runningUp() const { return position_.runningUp(); }
    // In the window: shows the text screen until a key or close.
    void holdSignOffScreen();
    int exitCode() const { return exit_code_; }
    // The user ended the run early: a signal, the window closed or Ctrl+Q.
    bool interrupted() const { return interrupted_; }

    void onSync() override;
    std::int64_t quietUntilPs() const override;
    std::int64_t unseenUntilPs() const override;
    void onSectionStart(const platform::Section& s) override;
    void onSectionEnd(const platform::Section& s) override;
    void onModeSet(platform::VideoMode mode) override;
    void onFile(std::string_view name, bool ok) override;
    void onFileNotWritten(std::string_view name) override;
    void onKeyRead(std::string_view key) override;
    void onError(std::string_view what) override;
    void onSignOff() override;

private:
    // One start of the show, until it ends, stops or is sent to another moment.
    // What a stop means: nothing for a seek (the show starts again).
    std::optional<ShowOutcome> stopped(const platform::HostStop& stop);
    std::optional<ShowOutcome> runOnce(const std::function<void()>& prepare, const std::function<void()>& show);
    // The show has reached the moment it was run up to.
    void land();
    void whileRunningUp();
    // Stops the show to run it again up to `ms`.
    [[noreturn]] void seekTo(double ms);
    void handleControls(const WindowEvents& events);
    // A file the run was asked to write could not be written: it ends with status 1.
    void outputFailed();
    void pauseUntilResumed();
    // The sign-off screen stays 5 s before a loop starts again.
    void holdBeforeLoop();
    Overlay overlay(bool busy = false);
    void noteInterruption();
    void deliverKeys();
    void captureFrames();
    void recordFadeOut();
    void presentIfDue();
    void handleWindowEvents();
    bool writeScreen(const std::filesystem::path& path);  // false: a message was printed
    void screenshot();
    void writePartFrame(const platform::Section& s);

    const Options& options_;
    SdlWindow* window_;
    Recorder* recorder_;
    ShowMusic& music_;
    BackgroundCourse* course_;
    TraceWriter trace_;
    bool ready_ = true;
    int exit_code_ = 0;
    bool interrupted_ = false;
    bool file_not_written_said_ = false;  // once a run, however often the screen comes back
    std::size_t next_key_ = 0;
    std::int64_t next_frame_ps_ = 0;
    std::uint64_t frames_captured_ = 0;
    // Frames count on over --loop's passes, their moments start again with each.
    std::uint64_t pass_first_frame_ = 0;
    std::int64_t until_ps_ = -1;
    std::int64_t next_present_ns_ = 0;
    std::uint64_t presented_ = 0;
    RgbaFrame frame_;
    CoursePosition position_;
    bool music_started_ = false;
    bool looping_;
    bool paused_ = false;
    std::int64_t seek_wall_ns_ = 0;       // when the run up began
    std::int64_t next_busy_ns_ = 0;
    std::int64_t bar_until_ns_ = 0;       // the timeline shows until then (wall clock)
    // Sections running now, and whether their part frame is already written.
    std::vector<std::pair<platform::Section, bool>> open_sections_;
};

}  // namespace host

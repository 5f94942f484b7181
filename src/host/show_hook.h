#pragma once
// Where the show and the host meet: at every sync point the hook delivers the
// scheduled keys, captures frames whose time has come, presents to the window
// and pumps its events; as the machine's observer it writes the trace and the
// part frames.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/frame_renderer.h"
#include "host/options.h"
#include "host/trace_writer.h"
#include "platform/machine_clock.h"
#include "platform/observer.h"

namespace host {

class SdlWindow;
class Recorder;

enum class ShowOutcome { SignOff, Quit, Stopped };

class ShowHook : public platform::SyncHook, public platform::Observer {
public:
    ShowHook(const Options& options, SdlWindow* window, Recorder* recorder = nullptr);

    // False when an output could not be opened (a message has been printed).
    bool ready() const { return ready_; }
    // Runs the show until it ends or the host stops it.
    ShowOutcome run(const std::function<void()>& show);
    // In the window: shows the text screen until a key or close.
    void holdSignOffScreen();
    int exitCode() const { return exit_code_; }
    // The user ended the run early: a signal, the window closed or Ctrl+Q.
    bool interrupted() const { return interrupted_; }

    void onSync() override;
    std::int64_t quietUntilPs() const override;
    void onSectionStart(const platform::Section& s) override;
    void onSectionEnd(const platform::Section& s) override;
    void onModeSet(platform::VideoMode mode) override;
    void onFile(std::string_view name, bool ok) override;
    void onKeyRead(std::string_view key) override;
    void onError(std::string_view what) override;
    void onSignOff() override;

private:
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
    TraceWriter trace_;
    bool ready_ = true;
    int exit_code_ = 0;
    bool interrupted_ = false;
    std::size_t next_key_ = 0;
    std::int64_t next_frame_ps_ = 0;
    std::int64_t frame_period_ps_;
    std::uint64_t frames_captured_ = 0;
    std::int64_t until_ps_ = -1;
    std::int64_t next_present_ns_ = 0;
    std::uint64_t presented_ = 0;
    RgbaFrame frame_;
    // Sections running now, and whether their part frame is already written.
    std::vector<std::pair<platform::Section, bool>> open_sections_;
};

}  // namespace host

#pragma once
// The native program's side of a session on the simulated clock (--headless,
// --record, --frames) and what every native run writes whatever its clock:
// frames and a video at their rate, the part frames at each section's end,
// the last screen, and the music (live, or as a WAV file).
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "session/frame_renderer.h"
#include "session/options.h"
#include "platform/observer.h"
#include "session/session_runner.h"

namespace host {

class Recorder;
class ShowMusic;

class NativeHost : public session::Host {
public:
    NativeHost(const session::Options& options, Recorder* recorder, ShowMusic& music);

    // False when an output folder could not be made (a message has been printed).
    bool ready() const { return ready_; }
    // 0, or 1 when a file the run was asked to write could not be written.
    int exitCode() const { return exit_code_; }

    bool realTime() const override { return false; }
    std::optional<platform::HostStop::Reason> stopRequested() override;
    void musicStart(std::int64_t at_ns) override;
    void musicJump(std::int64_t from_ns, std::int64_t to_ns) override;
    void musicPaused(bool paused) override;
    void musicVolume(int percent) override;
    std::int64_t outputsQuietUntilPs() const override;
    bool looksAtSectionEnds() const override { return options_.part_frames.has_value(); }
    void outputsLanded(std::int64_t now_ps, bool looped_before) override;
    void atSync(std::int64_t now_ps) override;
    void sectionStarted(const platform::Section& s) override;
    void sectionEnded(const platform::Section& s) override;
    void signingOff() override;
    void fileNotWritten(std::string_view name) override;
    void finish() override;

protected:
    bool writeScreen(const std::filesystem::path& path);  // false: a message was printed
    const session::Options& options_;
    session::RgbaFrame frame_;

private:
    bool capturing() const;
    void captureFrames();
    void recordFadeOut();
    void writePartFrame(const platform::Section& s);
    void outputFailed();

    Recorder* recorder_;
    ShowMusic& music_;
    bool ready_ = true;
    int exit_code_ = 0;
    bool file_not_written_said_ = false;  // once a run, however often the screen comes back
    std::int64_t next_frame_ps_ = 0;
    std::uint64_t frames_captured_ = 0;
    // Frames count on over --loop's passes, their moments start again with each.
    std::uint64_t pass_first_frame_ = 0;
    // Sections running now, and whether their part frame is already written.
    std::vector<std::pair<platform::Section, bool>> open_sections_;
};

}  // namespace host

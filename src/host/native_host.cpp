#include "host/native_host.h"

#include <cstdio>
#include <limits>
#include <string>

#include "host/audio/show_music.h"
#include "session/course/moment.h"
#include "host/png_writer.h"
#include "host/record/recorder.h"
#include "host/stop_signals.h"
#include "platform/errors.h"
#include "platform/machine.h"

namespace host {
namespace {

using platform::machine;

bool makeFolder(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return true;
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    if (ec) std::fprintf(stderr, "demo: cannot create %s: %s\n", folder->c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace

NativeHost::NativeHost(const session::Options& options, Recorder* recorder, ShowMusic& music)
    : options_(options),
      recorder_(recorder),
      music_(music) {
    ready_ = makeFolder(options.frames) && makeFolder(options.part_frames);
}

std::optional<platform::HostStop::Reason> NativeHost::stopRequested() {
    if (StopSignals::pending()) return platform::HostStop::Reason::Signal;
    return std::nullopt;
}

void NativeHost::musicStart(std::int64_t at_ns) { music_.start(at_ns); }

void NativeHost::musicJump(std::int64_t from_ns, std::int64_t to_ns) { music_.jump(from_ns, to_ns); }

void NativeHost::musicPaused(bool paused) { music_.setPaused(paused); }

void NativeHost::musicVolume(int percent) {
    music_.setVolume(percent);
}

bool NativeHost::capturing() const { return options_.frames || recorder_; }

std::int64_t NativeHost::outputsQuietUntilPs() const {
    return capturing() ? next_frame_ps_ : std::numeric_limits<std::int64_t>::max();
}

void NativeHost::outputsLanded(std::int64_t now_ps, bool looped_before) {
    // Frames keep the numbers and times they have in the run from its start.
    if (frames_captured_ == 0 && now_ps > 0) {
        frames_captured_ = session::firstFrameAtOrAfter(now_ps, options_.fps);
        next_frame_ps_ = session::frameMomentPs(frames_captured_, options_.fps);
        if (recorder_) recorder_->startAt(std::int64_t(frames_captured_));
    }
    if (looped_before) {
        pass_first_frame_ = frames_captured_;
        next_frame_ps_ = 0;
    }
}

void NativeHost::atSync(std::int64_t now_ps) {
    if (capturing() && now_ps >= next_frame_ps_) captureFrames();
}

void NativeHost::captureFrames() {
    if (!capturing()) return;
    const std::int64_t now = machine().clock.nowPs();
    while (next_frame_ps_ <= now) {
        session::renderScreen(machine().vga, frames_captured_ * 70 / std::uint64_t(options_.fps), frame_);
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
        next_frame_ps_ = session::frameMomentPs(frames_captured_ - pass_first_frame_, options_.fps);
    }
}

void NativeHost::recordFadeOut() {
    // The last screen stays while the music fades, as it does in the window.
    recorder_->startFadeOut();
    for (int i = 0; i < recorder_->fadeFrames(); ++i) {
        session::renderScreen(machine().vga, frames_captured_++ * 70 / std::uint64_t(options_.fps), frame_);
        if (!recorder_->addFrame(frame_)) return;
    }
}

void NativeHost::finish() {
    try {
        captureFrames();  // the frames due up to the very end
        if (recorder_) recordFadeOut();
    } catch (const platform::HostStop&) {
        // An output failed on the way and has said so.
    }
    if (options_.final_png && !writeScreen(*options_.final_png)) outputFailed();
}

void NativeHost::sectionStarted(const platform::Section& s) { open_sections_.emplace_back(s, false); }

void NativeHost::sectionEnded(const platform::Section& s) {
    if (open_sections_.empty()) return;
    const bool written = open_sections_.back().second;
    open_sections_.pop_back();
    if (!written) writePartFrame(s);
}

void NativeHost::signingOff() {
    // A section that ends in the sign-off screen keeps its own last picture.
    for (auto& [section, written] : open_sections_) {
        if (!written) writePartFrame(section);
        written = true;
    }
}

void NativeHost::writePartFrame(const platform::Section& s) {
    if (!options_.part_frames) return;
    char name[32];
    if (s.number >= 0) std::snprintf(name, sizeof name, "part%02d.png", s.number);
    else std::snprintf(name, sizeof name, "%.*s.png", int(s.id.size()), s.id.data());
    if (!writeScreen(*options_.part_frames / name)) outputFailed();
}

bool NativeHost::writeScreen(const std::filesystem::path& path) {
    session::renderScreen(machine().vga, 0, frame_);
    std::string error;
    if (writePng(path, frame_, error)) return true;
    std::fprintf(stderr, "demo: %s\n", error.c_str());
    return false;
}

void NativeHost::fileNotWritten(std::string_view name) {
    if (file_not_written_said_) return;
    file_not_written_said_ = true;
    std::fprintf(stderr, "demo: cannot write the marker file %.*s in the working folder; the screen is shown all the same\n",
                 int(name.size()), name.data());
}

void NativeHost::outputFailed() {
    if (exit_code_ == 0) exit_code_ = 1;
}

}  // namespace host

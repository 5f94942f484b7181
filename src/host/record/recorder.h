#pragma once
// --record FILE: the run on the simulated clock into a video file through
// ffmpeg. The show's hook hands over the screen at every frame time; the music
// is rendered alongside, exactly up to the end of each frame, so sound and
// picture stay together to the sample. The recording ends as the program does:
// the last screen stays while the music fades out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/audio/music_renderer.h"
#include "session/course/course.h"
#include "session/frame_renderer.h"
#include "session/options.h"
#include "host/record/ffmpeg_process.h"
#include "host/record/frame_scaler.h"
#include "host/record/progress_bar.h"
#include "host/record/record_format.h"
#include "host/record/show_length.h"
#include "host/record/slot_pipe.h"

namespace host {

class Recorder {
public:
    // What must hold before anything starts: a known extension, an even size,
    // ffmpeg on the PATH, and a run that ends. The one-line reason otherwise.
    static std::optional<std::string> check(const session::Options& options);

    // Where the run stops at the latest, if the options say: --until, or on a
    // path that waits for Esc, the last key pressed. Mapping the course need
    // go no further.
    static std::optional<double> lengthLimitMs(const session::Options& options);

    // `course`: the run's course, which gives the progress bar its length.
    Recorder(const session::Options& options, const std::vector<std::filesystem::path>& asset_dirs,
             session::Course course);
    ~Recorder();

    // Starts ffmpeg; false with a reason.
    bool start(std::string& error);
    // The recording starts with frame `first_frame` of the run (--at), its
    // music from that frame's time.
    void startAt(std::int64_t first_frame);
    // The screen for the next frame; false once the recording has failed.
    bool addFrame(const session::RgbaFrame& screen);
    void partStarted(int number, double now_ms);
    // From here on frames carry the music's fade-out, then silence.
    void startFadeOut();
    // How many frames the fade-out lasts.
    int fadeFrames() const;
    // Completes the file; false with a message printed.
    bool finish();

private:
    using Pcm = std::vector<std::int16_t>;
    std::int64_t audioFramesAt(std::int64_t frame_count) const;
    void fillAudio(Pcm& pcm, std::int64_t until_frame);

    std::filesystem::path output_;
    Container container_;
    session::Size size_;
    int fps_;
    bool fast_encoding_;
    MusicRenderer music_;
    LengthEstimate estimate_;
    ProgressBar progress_;
    FfmpegProcess ffmpeg_;
    std::unique_ptr<FrameScaler> scaler_;  // used by the video writer only
    std::unique_ptr<SlotPipe<session::RgbaFrame>> video_;
    std::unique_ptr<SlotPipe<Pcm>> audio_;
    std::int64_t frames_ = 0;
    std::int64_t audio_frames_ = 0;  // sent so far
    bool fading_ = false;
    Pcm fade_;                 // the fade-out, rendered once
    std::size_t fade_at_ = 0;  // audio frames of it already sent
    bool failed_ = false;
};

}  // namespace host

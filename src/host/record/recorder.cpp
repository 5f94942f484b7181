#include "host/record/recorder.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <unistd.h>

#include "host/audio/show_music.h"

namespace host {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
// Slots as large as the largest screen never grow.
constexpr std::size_t kMostPixels = std::size_t(kLargestScreenWidth) * kLargestScreenHeight;

}  // namespace

std::optional<double> Recorder::lengthLimitMs(const session::Options& options) {
    if (options.until_ps) return double(*options.until_ps) / 1e9;
    if (options.keys.empty() || endsByItself(showPlanFor(options.command_tail))) return std::nullopt;
    double last = 0;
    for (const session::ScheduledKey& k : options.keys) last = std::max(last, k.at_ms);
    return last;
}

std::optional<std::string> Recorder::check(const session::Options& options) {
    if (!containerFor(*options.record)) {
        return "--record: the file must end in .mp4 (H.264 and AAC) or .mkv (lossless FFV1 and FLAC), got '" +
               options.record->string() + "'";
    }
    if (options.record_size.width % 2 != 0 || options.record_size.height % 2 != 0) {
        return "--record-size: width and height must be even, got " + std::to_string(options.record_size.width) +
               "x" + std::to_string(options.record_size.height);
    }
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(*options.record, ec).parent_path();
    if (!std::filesystem::is_directory(folder, ec) || access(folder.c_str(), W_OK) != 0) {
        return "--record: cannot write into " + folder.string();
    }
    const ShowPlan plan = showPlanFor(options.command_tail);
    if (!endsByItself(plan) && !options.until_ps && options.keys.empty()) {
        return std::string("--record: ") +
               (plan.path == ShowPlan::Path::SilentScreen ? "the NOSOUND screen" : "a message screen") +
               " never ends by itself (it waits for Esc); give --until SECONDS or --keys, e.g. --keys 20:esc";
    }
    if (!findOnPath("ffmpeg")) return "--record needs ffmpeg, and there is none on the PATH";
    return std::nullopt;
}

Recorder::Recorder(const session::Options& options, const std::vector<std::filesystem::path>& asset_dirs,
                   session::Course course)
    : output_(*options.record),
      container_(*containerFor(*options.record)),
      size_(options.record_size),
      fps_(options.fps),
      fast_encoding_(options.record_fast),
      music_(openMusic(musicFileFor(options, asset_dirs)), options.volume),
      estimate_(std::move(course), lengthLimitMs(options)) {}

Recorder::~Recorder() = default;

bool Recorder::start(std::string& error) {
    // A write to an ffmpeg that has gone away must fail, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const EncoderInput input{size_, fps_, MusicRenderer::kRateHz, MusicRenderer::kChannels,
                             FfmpegProcess::kAudioFd, fast_encoding_};
    const auto program = findOnPath("ffmpeg");
    if (!program) {
        error = "--record needs ffmpeg, and there is none on the PATH";
        return false;
    }
    if (!ffmpeg_.start(*program, ffmpegArguments(container_, input, output_), error)) return false;

    // Screens wait here while ffmpeg is busy. ffmpeg reads a picture only once
    // it has the sound to go with it and some way beyond (FLAC codes 0.1 s at
    // a time), and the sound is made with the screens: a quarter of a second
    // of queued screens keeps enough sound ahead.
    std::vector<session::RgbaFrame> screens(std::size_t(std::max(8, (fps_ + 3) / 4)));
    for (session::RgbaFrame& s : screens) s.pixels.reserve(kMostPixels);
    scaler_ = std::make_unique<FrameScaler>(size_, pictureFormatFor(container_));
    FrameScaler* scaler = scaler_.get();
    const int video_fd = ffmpeg_.videoFd();
    video_ = std::make_unique<SlotPipe<session::RgbaFrame>>(std::move(screens), [scaler, video_fd](session::RgbaFrame& s) {
        const auto picture = scaler->scale(s);
        return writeAll(video_fd, picture.data(), picture.size());
    });

    // Two seconds of sound, a frame's worth in each slot.
    const std::size_t per_frame = std::size_t(MusicRenderer::kRateHz / fps_ + 2) * MusicRenderer::kChannels;
    std::vector<Pcm> chunks(std::size_t(std::max(16, 2 * fps_)));
    for (Pcm& c : chunks) c.reserve(per_frame);
    const int audio_fd = ffmpeg_.audioFd();
    audio_ = std::make_unique<SlotPipe<Pcm>>(std::move(chunks), [audio_fd](Pcm& c) {
        return writeAll(audio_fd, reinterpret_cast<const std::uint8_t*>(c.data()), c.size() * sizeof(std::int16_t));
    });
    return true;
}

std::int64_t Recorder::audioFramesAt(std::int64_t frame_count) const {
    return MusicRenderer::frameAt(frame_count * kNsPerSecond / fps_);
}

void Recorder::fillAudio(Pcm& pcm, std::int64_t frame_count) {
    pcm.clear();
    if (!fading_) {
        music_.renderUntil(frame_count * kNsPerSecond / fps_, pcm);
        audio_frames_ = music_.framesRendered();
        return;
    }
    constexpr int kCh = MusicRenderer::kChannels;
    const std::int64_t need = audioFramesAt(frame_count) - audio_frames_;
    const std::size_t from_fade = std::min<std::size_t>(std::size_t(need), fade_.size() / kCh - fade_at_);
    const auto first = fade_.begin() + std::ptrdiff_t(fade_at_ * kCh);
    pcm.insert(pcm.end(), first, first + std::ptrdiff_t(from_fade * kCh));
    pcm.resize(std::size_t(need) * kCh, 0);  // silence once the fade is over
    fade_at_ += from_fade;
    audio_frames_ += need;
}

void Recorder::startAt(std::int64_t first_frame) {
    frames_ = first_frame;
    music_.jumpTo(first_frame * kNsPerSecond / fps_);
    audio_frames_ = music_.framesRendered();
}

bool Recorder::addFrame(const session::RgbaFrame& screen) {
    if (failed_) return false;
    Pcm* pcm = audio_->acquire();
    session::RgbaFrame* slot = pcm ? video_->acquire() : nullptr;
    if (!slot) {
        failed_ = true;
        return false;
    }
    ++frames_;
    // The sound up to the end of this frame goes first: ffmpeg never waits
    // for sound that belongs to a picture it already has.
    fillAudio(*pcm, frames_);
    audio_->commit();
    slot->width = screen.width;
    slot->height = screen.height;
    slot->pixels.assign(screen.pixels.begin(), screen.pixels.end());
    video_->commit();
    progress_.update(double(frames_) * 1000.0 / fps_, estimate_.expectedEndMs());
    return true;
}

void Recorder::partStarted(int number, double now_ms) { estimate_.partStarted(number, now_ms); }

void Recorder::startFadeOut() {
    fading_ = true;
    music_.renderFadeOut(fade_);
}

int Recorder::fadeFrames() const {
    return int((std::int64_t(MusicRenderer::kFadeMs) * fps_ + 999) / 1000);
}

bool Recorder::finish() {
    // The sound ends first: ffmpeg holds the last pictures back until it
    // has the sound beyond them, or knows there is none.
    const bool audio_ok = audio_->finish();
    ffmpeg_.endAudio();
    const bool video_ok = video_->finish();
    std::string error;
    const bool ffmpeg_ok = ffmpeg_.finish(error);
    if (ffmpeg_ok && video_ok && audio_ok) {
        progress_.finish();
        return true;
    }
    if (error.empty()) error = "ffmpeg stopped reading";
    progress_.breakLine();
    std::fprintf(stderr, "demo: %s; %s is not complete\n", error.c_str(), output_.c_str());
    return false;
}

}  // namespace host

#pragma once
// Volume and fade-out applied to interleaved 16-bit stereo as it is produced,
// shared by live playback and offline rendering so both sound the same.
#include <cstddef>
#include <cstdint>

namespace host {

class PcmGain {
  public:
    PcmGain(int rate_hz, int volume_percent);

    void setVolume(int percent);  // 0..100, linear in amplitude
    // Brings the level down to silence over `duration_ms`, from the next frame.
    void startFade(int duration_ms);
    bool fading() const { return fade_frames_ > 0; }
    // Volume 0, or a fade that has run its course.
    bool silent() const { return volume_percent_ == 0 || (fading() && fade_left_ == 0); }
    void apply(std::int16_t* frames, std::size_t frame_count);

  private:
    int rate_hz_;
    int volume_percent_;
    std::int64_t fade_frames_ = 0;  // 0: not fading
    std::int64_t fade_left_ = 0;
};

}  // namespace host

#pragma once
// Offline music for recordings and WAV files: the module rendered in step with
// machine time, so that sound and picture stay together frame for frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "host/audio/music_module.h"
#include "host/audio/pcm_gain.h"

namespace host {

class MusicRenderer {
  public:
    static constexpr int kRateHz = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kFadeMs = 1500;

    // Without a module it renders silence of the same lengths.
    explicit MusicRenderer(std::optional<MusicModule> module, int volume_percent = 100);

    // The frame that machine time `t_ns` falls in: floor(t * 44100 / 1e9).
    static std::int64_t frameAt(std::int64_t t_ns);

    // Appends the interleaved frames from where the previous call stopped up to
    // machine time `t_ns`; appends nothing when `t_ns` is not later.
    void renderUntil(std::int64_t t_ns, std::vector<std::int16_t>& out);
    // Goes on from machine time `t_ns` of the song, as if played up to there.
    void jumpTo(std::int64_t t_ns);
    // Appends the fade-out that ends the music (kFadeMs long).
    void renderFadeOut(std::vector<std::int16_t>& out);
    std::int64_t framesRendered() const { return frames_; }

  private:
    void renderFrames(std::int64_t count, std::vector<std::int16_t>& out);

    std::optional<MusicModule> module_;
    PcmGain gain_;
    std::int64_t frames_ = 0;
};

}  // namespace host

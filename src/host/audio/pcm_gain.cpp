/*
 * Scales stereo samples in place by the volume and, once started, by a fade counted down in
 * frames, which lets it run across buffers of any size. A finished fade stays in force at level
 * zero.
 */
#include "host/audio/pcm_gain.h"

#include <algorithm>
#include <cmath>

namespace host {

PcmGain::PcmGain(int rate_hz, int volume_percent) : rate_hz_(rate_hz), volume_percent_(0) {
    setVolume(volume_percent);
}

void PcmGain::setVolume(int percent) {
    volume_percent_ = std::clamp(percent, 0, 100);
}

void PcmGain::startFade(int duration_ms) {
    // A second call is ignored, so the level cannot jump back up.
    if (fading()) return;
    // At least one frame, so a 0 ms fade still counts as fading and the division in apply has no
    // zero divisor.
    fade_frames_ = std::max<std::int64_t>(1, std::int64_t(rate_hz_) * duration_ms / 1000);
    fade_left_ = fade_frames_;
}

void PcmGain::apply(std::int16_t* frames, std::size_t frame_count) {
    const float volume = float(volume_percent_) / 100.0f;
    if (!fading() && volume_percent_ == 100) return;
    for (std::size_t i = 0; i < frame_count; ++i) {
        float g = volume;
        if (fading()) {
            // Squared: the level falls fast at first and lands softly.
            const float t = float(fade_left_) / float(fade_frames_);
            // Halfway through, t is 0.5 and the level 0.25.
            g *= t * t;
            if (fade_left_ > 0) --fade_left_;
        }
        for (int c = 0; c < 2; ++c) {
            std::int16_t& s = frames[2 * i + c];
            s = std::int16_t(std::lround(float(s) * g));
        }
    }
}

}  // namespace host

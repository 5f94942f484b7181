#pragma once
// Live music beside the show: a module played through SDL's audio callback on
// the default device. Volume and fade are changed under the device lock.
#include <cstdint>
#include <cstdio>

#include "host/audio/music_module.h"
#include "host/audio/pcm_gain.h"

namespace host {

class MusicPlayer {
  public:
    static constexpr int kRateHz = 44100;
    static constexpr int kFadeMs = 1500;
    static constexpr int kQuickFadeMs = 200;  // when the user interrupts the run

    // Starts `module` at machine time `start_ns` of the song. Without an audio
    // device it writes one warning line to `warnings` and stays silent; it never fails.
    MusicPlayer(MusicModule module, int volume_percent, std::FILE* warnings = stderr, std::int64_t start_ns = 0);
    ~MusicPlayer();  // stops at once
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    bool playing() const { return device_ != 0; }
    void setVolume(int percent);
    // Goes on from machine time `t_ns` of the song.
    void jumpTo(std::int64_t t_ns);
    // Pausing holds the song where it is; resuming goes on from there.
    void setPaused(bool paused);
    // Fades out over `fade_ms`, waits for the fade and closes the device.
    void fadeOut(int fade_ms = kFadeMs);

  private:
    static void fill(void* self, std::uint8_t* stream, int length);
    void close();

    MusicModule module_;
    PcmGain gain_;
    std::uint32_t device_ = 0;
};

}  // namespace host

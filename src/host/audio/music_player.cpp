/*
 * Plays a module through an SDL callback that runs on SDL's own thread and uses both the module
 * and the gain. Once the device is running, the other methods therefore touch those two only under
 * the device lock. A device number of 0 means no sound, and then the public calls do nothing.
 */
#include "host/audio/music_player.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "host/audio/music_renderer.h"

namespace host {

MusicPlayer::MusicPlayer(MusicModule module, int volume_percent, std::FILE* warnings, std::int64_t start_ns)
    : module_(std::move(module)), gain_(kRateHz, volume_percent) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(warnings, "demo: no audio device (%s), playing without music\n",
                     SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRateHz;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // 1024 frames are about 23 ms at 44100 Hz, roughly the delay before a volume change is heard.
    want.samples = 1024;
    want.callback = &MusicPlayer::fill;
    // The callback keeps this address, so the player must stay where it is; the deleted copy
    // operations ensure that.
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really runs at.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::fprintf(warnings, "demo: no audio device (%s), playing without music\n",
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused, so the module can be wound to its position without the lock.
    // Unpausing first would let the callback render at the same time.
    module_.restartAt(kRateHz, MusicRenderer::frameAt(start_ns));
    SDL_PauseAudioDevice(device_, 0);
}

MusicPlayer::~MusicPlayer() {
    close();
}

void MusicPlayer::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    // Makes a second close do nothing, so the audio subsystem is quit once for its one
    // initialisation.
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MusicPlayer::setVolume(int percent) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    gain_.setVolume(percent);
    SDL_UnlockAudioDevice(device_);
}

void MusicPlayer::jumpTo(std::int64_t t_ns) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    module_.restartAt(kRateHz, MusicRenderer::frameAt(t_ns));
    SDL_UnlockAudioDevice(device_);
}

void MusicPlayer::setPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void MusicPlayer::fadeOut(int fade_ms) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    gain_.startFade(fade_ms);
    SDL_UnlockAudioDevice(device_);
    // The callback runs the fade; give it the fade's length and a margin.
    const std::uint64_t give_up = SDL_GetTicks64() + std::uint64_t(fade_ms + std::min(fade_ms, 1000));
    for (;;) {
        SDL_LockAudioDevice(device_);
        const bool done = gain_.silent();
        SDL_UnlockAudioDevice(device_);
        if (done || SDL_GetTicks64() > give_up) break;
        // Slept without the lock, since the callback needs it to count the fade down.
        SDL_Delay(10);
    }
    close();
}

void MusicPlayer::fill(void* self, std::uint8_t* stream, int length) {
    auto& player = *static_cast<MusicPlayer*>(self);
    auto* frames = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t count = std::size_t(length) / (2 * sizeof(std::int16_t));
    // The module is not rendered here, so at volume 0 the song holds its place and goes on from
    // there when the volume is raised.
    if (player.gain_.silent()) {
        std::memset(stream, 0, std::size_t(length));
        return;
    }
    player.module_.render(frames, count);
    player.gain_.apply(frames, count);
}

}  // namespace host

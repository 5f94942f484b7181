/*
 * Renders music by position: a machine time becomes an absolute frame number, and the frames still
 * lacking up to it are appended to the caller's buffer. The frame counter advances with or without
 * a module, so lengths agree either way.
 */
#include "host/audio/music_renderer.h"

namespace host {

MusicRenderer::MusicRenderer(std::optional<MusicModule> module, int volume_percent)
    : module_(std::move(module)), gain_(kRateHz, volume_percent) {
    if (module_) module_->start(kRateHz);
}

std::int64_t MusicRenderer::frameAt(std::int64_t t_ns) {
    if (t_ns <= 0) return 0;
    // Whole seconds and the rest apart, so the product cannot overflow.
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    // 1.5 s gives 44100 + 22050 = 66150.
    return t_ns / kNsPerSecond * kRateHz + t_ns % kNsPerSecond * kRateHz / kNsPerSecond;
}

void MusicRenderer::renderUntil(std::int64_t t_ns, std::vector<std::int16_t>& out) {
    const std::int64_t target = frameAt(t_ns);
    // Measured from the song's beginning and not from the previous call, so rounding does not add
    // up over many calls.
    if (target > frames_) renderFrames(target - frames_, out);
}

void MusicRenderer::jumpTo(std::int64_t t_ns) {
    frames_ = frameAt(t_ns);
    if (module_) module_->restartAt(kRateHz, frames_);
}

void MusicRenderer::renderFadeOut(std::vector<std::int16_t>& out) {
    gain_.startFade(kFadeMs);
    renderFrames(std::int64_t(kRateHz) * kFadeMs / 1000, out);
}

void MusicRenderer::renderFrames(std::int64_t count, std::vector<std::int16_t>& out) {
    const std::size_t first = out.size();
    // The zeros are the silence when there is no module. Resizing can move the data, so the
    // pointer is taken afterwards.
    out.resize(first + std::size_t(count) * kChannels, 0);
    std::int16_t* frames = out.data() + first;
    if (module_) {
        module_->render(frames, std::size_t(count));
        gain_.apply(frames, std::size_t(count));
    }
    frames_ += count;
}

}  // namespace host

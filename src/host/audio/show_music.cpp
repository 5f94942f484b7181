#include "host/audio/show_music.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "driver/show_driver.h"

namespace host {
namespace {

constexpr const char* kOwnModule = "demo.xm";

bool musicWanted(const session::Options& options) {
    return !options.no_music &&
           normaliseCommandTail(options.command_tail).find("NOSOUND") == std::string::npos;
}

}  // namespace

std::optional<std::filesystem::path> musicFileFor(
    const session::Options& options, const std::vector<std::filesystem::path>& asset_dirs) {
    if (!musicWanted(options)) return std::nullopt;
    if (options.music) return options.music;
    for (const auto& dir : asset_dirs) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / kOwnModule, ec)) return dir / kOwnModule;
    }
    std::fprintf(stderr, "demo: no %s in the asset folders, playing without music\n", kOwnModule);
    return std::nullopt;
}

std::optional<MusicModule> openMusic(const std::optional<std::filesystem::path>& file) {
    if (!file) return std::nullopt;
    try {
        return MusicModule{*file};
    } catch (const MusicError& e) {
        std::fprintf(stderr, "demo: %s, playing without music\n", e.what());
        return std::nullopt;
    }
}

ShowMusic::ShowMusic(const session::Options& options, const std::vector<std::filesystem::path>& asset_dirs,
                     bool live)
    : volume_percent_(options.volume) {
    // An unreadable --music is the user's mistake on every path, with or without music.
    if (options.music) MusicModule check(*options.music);
    if (options.wav) {
        std::string error;
        if (!wav_.open(*options.wav, MusicRenderer::kRateHz, MusicRenderer::kChannels, error))
            throw MusicError(error);
    }
    if (!live && !options.wav) return;
    const auto file = musicFileFor(options, asset_dirs);
    if (live) live_module_ = openMusic(file);
    if (options.wav) renderer_ = std::make_unique<MusicRenderer>(openMusic(file), volume_percent_);
}

void ShowMusic::start(std::int64_t at_ns) {
    if (renderer_) renderer_->jumpTo(at_ns);
    if (!live_module_) return;
    player_ = std::make_unique<MusicPlayer>(std::move(*live_module_), volume_percent_, stderr, at_ns);
    live_module_.reset();
}

void ShowMusic::jump(std::int64_t from_ns, std::int64_t to_ns) {
    if (player_) player_->jumpTo(to_ns);
    if (!renderer_) return;
    writeWavUntil(from_ns);
    renderer_->jumpTo(to_ns);
}

void ShowMusic::setVolume(int percent) {
    volume_percent_ = percent;
    if (player_) player_->setVolume(percent);
}

void ShowMusic::setPaused(bool paused) {
    if (player_) player_->setPaused(paused);
}

void ShowMusic::writeWavUntil(std::int64_t t_ns) {
    // A second at a time, so a long run never sits in memory whole.
    constexpr std::int64_t kChunkNs = 1'000'000'000;
    std::vector<std::int16_t> pcm;
    for (std::int64_t t = std::min(renderer_->framesRendered() * kChunkNs / MusicRenderer::kRateHz, t_ns);;) {
        t = std::min(t + kChunkNs, t_ns);
        pcm.clear();
        renderer_->renderUntil(t, pcm);
        wav_.write(pcm);
        if (t >= t_ns) break;
    }
}

bool ShowMusic::finish(std::int64_t end_ns, bool interrupted) {
    if (player_) {
        player_->setPaused(false);
        player_->fadeOut(interrupted ? MusicPlayer::kQuickFadeMs : MusicPlayer::kFadeMs);
    }
    player_.reset();
    if (!renderer_) return true;
    writeWavUntil(end_ns);
    std::vector<std::int16_t> pcm;
    renderer_->renderFadeOut(pcm);
    wav_.write(pcm);
    renderer_.reset();
    std::string error;
    if (wav_.close(error)) return true;
    std::fprintf(stderr, "demo: %s\n", error.c_str());
    return false;
}

}  // namespace host

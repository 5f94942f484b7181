#include "host/audio/show_music.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "driver/show_driver.h"

namespace host {
namespace {

bool musicWanted(const Options& options) {
    return !options.no_music &&
           normaliseCommandTail(options.command_tail).find("NOSOUND") == std::string::npos;
}

std::optional<std::filesystem::path> ownModule(const std::vector<std::filesystem::path>& dirs) {
    for (const auto& dir : dirs) {
        std::error_code ec;
        const auto file = dir / ShowMusic::kOwnModule;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

}  // namespace

ShowMusic::ShowMusic(const Options& options, const std::vector<std::filesystem::path>& asset_dirs,
                     bool live)
    : volume_percent_(options.volume) {
    std::optional<std::filesystem::path> file = options.music;
    if (file) MusicModule check(*file);  // an unreadable --music is an error on every path
    if (!file) file = ownModule(asset_dirs);
    const bool wanted = musicWanted(options) && (live || options.wav);
    if (wanted && !file)
        std::fprintf(stderr, "demo: no %s in the asset folders, playing without music\n",
                     kOwnModule);

    auto load = [&]() -> std::optional<MusicModule> {
        if (!wanted || !file) return std::nullopt;
        try {
            return MusicModule{*file};
        } catch (const MusicError& e) {
            std::fprintf(stderr, "demo: %s, playing without music\n", e.what());
            return std::nullopt;
        }
    };
    if (live) live_module_ = load();
    if (options.wav) {
        std::string error;
        if (!wav_.open(*options.wav, MusicRenderer::kRateHz, MusicRenderer::kChannels, error))
            throw MusicError(error);
        renderer_ = std::make_unique<MusicRenderer>(load(), volume_percent_);
    }
}

void ShowMusic::start() {
    if (!live_module_) return;
    player_ = std::make_unique<MusicPlayer>(std::move(*live_module_), volume_percent_);
    live_module_.reset();
}

bool ShowMusic::finish(std::int64_t end_ns) {
    if (player_) player_->fadeOut();
    player_.reset();
    if (!renderer_) return true;
    // A second at a time, so a long run never sits in memory whole.
    constexpr std::int64_t kChunkNs = 1'000'000'000;
    std::vector<std::int16_t> pcm;
    for (std::int64_t t = kChunkNs;; t += kChunkNs) {
        pcm.clear();
        renderer_->renderUntil(std::min(t, end_ns), pcm);
        wav_.write(pcm);
        if (t >= end_ns) break;
    }
    pcm.clear();
    renderer_->renderFadeOut(pcm);
    wav_.write(pcm);
    renderer_.reset();
    std::string error;
    if (wav_.close(error)) return true;
    std::fprintf(stderr, "demo: %s\n", error.c_str());
    return false;
}

}  // namespace host

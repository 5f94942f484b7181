// The music of a run as the options ask for it: what is an error before the
// start, when there is music at all, and the WAV written in step with time.
#include "host/audio/show_music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "host/audio/music_renderer.h"
#include "host/pcm_stats.h"
#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using host::MusicError;
using session::Options;
using host::ShowMusic;
using testing_support::TempDir;

const std::vector<std::filesystem::path> kAssetDirs = {DEMO_ASSET_DIR};
constexpr std::int64_t kEndNs = 2'500'000'000;

std::vector<std::int16_t> wavSamples(const std::filesystem::path& file) {
    const std::string bytes = testing_support::slurp(file);
    std::vector<std::int16_t> pcm;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        pcm.push_back(std::int16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8));
    return pcm;
}

void expectErrorNaming(const Options& options, const std::filesystem::path& file) {
    try {
        ShowMusic music(options, kAssetDirs, false);
        ADD_FAILURE() << "accepted " << file;
    } catch (const MusicError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST(ShowMusic, AnUnreadableMusicFileOrUnwritableWavStopsTheStart) {
    TempDir dir;
    Options bad_music;
    bad_music.music = dir.path() / "nothing.xm";
    expectErrorNaming(bad_music, *bad_music.music);
    bad_music.no_music = true;  // still the user's mistake
    expectErrorNaming(bad_music, *bad_music.music);

    Options bad_wav;
    bad_wav.wav = dir.path() / "no-folder" / "m.wav";
    expectErrorNaming(bad_wav, *bad_wav.wav);
}

TEST(ShowMusic, TheWavHoldsTheRunsMusicOrItsSilence) {
    struct Case {
        const char* command_tail;
        bool no_music;
        bool own_module_found;
        bool sound;
    };
    const Case cases[] = {
        {"", false, true, true}, {"warp 3", false, true, true}, {"xx nosound", false, true, false},
        {"", true, true, false}, {"", false, false, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Options options;
        options.command_tail = c.command_tail;
        options.no_music = c.no_music;
        options.wav = dir.path() / "m.wav";
        ShowMusic music(
            options, c.own_module_found ? kAssetDirs : std::vector<std::filesystem::path>{}, false);
        music.start();
        ASSERT_TRUE(music.finish(kEndNs));
        const auto pcm = wavSamples(*options.wav);
        const std::int64_t frames =
            host::MusicRenderer::frameAt(kEndNs) +
            std::int64_t(host::MusicRenderer::kRateHz) * host::MusicRenderer::kFadeMs / 1000;
        EXPECT_EQ(std::int64_t(pcm.size()), 2 * frames) << c.command_tail;
        EXPECT_EQ(testing_support::peak(pcm) > 1000, c.sound) << c.command_tail;
    }
}

TEST(ShowMusic, MusicFileAndVolumeApplyToTheWav) {
    TempDir dir;
    const auto copy = dir.path() / "other.xm";
    std::filesystem::copy_file(std::filesystem::path(DEMO_ASSET_DIR) / "demo.xm", copy);
    auto render = [&](int volume, const char* name) {
        Options options;
        options.music = copy;
        options.volume = volume;
        options.wav = dir.path() / name;
        ShowMusic music(options, {}, false);
        EXPECT_TRUE(music.finish(kEndNs));
        return wavSamples(*options.wav);
    };
    const auto full = render(100, "full.wav"), quiet = render(25, "quiet.wav");
    ASSERT_EQ(full.size(), quiet.size());
    EXPECT_GT(testing_support::peak(full), 1000);
    EXPECT_NEAR(testing_support::rmsDbfs(quiet) - testing_support::rmsDbfs(full), -12.04, 0.2);
}

}  // namespace

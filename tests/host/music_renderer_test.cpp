// Offline rendering: the first minute of the show's music, rendering in step
// with machine time, volume and the closing fade.
#include "host/audio/music_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "host/pcm_stats.h"

namespace {

using host::MusicModule;
using host::MusicRenderer;
using namespace testing_support;

const std::filesystem::path kOwnModule = std::filesystem::path(DEMO_ASSET_DIR) / "demo.xm";
constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::vector<std::int16_t> render(std::int64_t until_ns, int volume = 100) {
    MusicRenderer renderer{MusicModule(kOwnModule), volume};
    std::vector<std::int16_t> pcm;
    renderer.renderUntil(until_ns, pcm);
    return pcm;
}

TEST(MusicRenderer, TheFirstMinuteIsMusicWithoutGapsOrClipping) {
    const std::vector<std::int16_t> pcm = render(60 * kNsPerSecond);
    ASSERT_EQ(pcm.size(), 60u * kPcmRateHz * 2);
    EXPECT_GT(rmsDbfs(pcm), -30.0);
    // Every five seconds carry sound, the calm opening included.
    for (std::size_t s = 0; s < 60; s += 5) {
        const auto window = std::span(pcm).subspan(s * kPcmRateHz * 2, 5 * kPcmRateHz * 2);
        EXPECT_GT(rmsDbfs(window), -36.0) << "at " << s << " s";
    }
    EXPECT_LT(longestQuietMs(pcm, 33), 300);  // nothing under -60 dBFS for long
    EXPECT_LT(clippedFraction(pcm), 0.0001);
}

TEST(MusicRenderer, RendersExactlyTheFramesOfTheMachineTimeAsked) {
    struct Case {
        std::int64_t t_ns, frame;
    };
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{22'675, 0}, Case{22'676, 1},
                          Case{kNsPerSecond, 44'100}, Case{kNsPerSecond + 1, 44'100},
                          Case{36'000 * kNsPerSecond + 999'999'999, 36'000LL * 44'100 + 44'099}})
        EXPECT_EQ(MusicRenderer::frameAt(c.t_ns), c.frame) << c.t_ns;

    // A recorder asks at 70 frames a second; the pieces add up to one long render.
    MusicRenderer renderer{MusicModule(kOwnModule)};
    std::vector<std::int16_t> pieces;
    for (int frame = 1; frame <= 140; ++frame) {
        const std::int64_t t = frame * kNsPerSecond / 70;
        renderer.renderUntil(t, pieces);
        ASSERT_EQ(std::int64_t(pieces.size()), 2 * MusicRenderer::frameAt(t)) << frame;
    }
    const std::size_t before = pieces.size();
    renderer.renderUntil(kNsPerSecond, pieces);  // earlier than where it stands
    EXPECT_EQ(pieces.size(), before);
    EXPECT_EQ(pieces, render(2 * kNsPerSecond));
}

TEST(MusicRenderer, VolumeScalesAndTheEndFadesToSilence) {
    const std::int64_t t = 55 * kNsPerSecond;  // inside the main theme
    const std::vector<std::int16_t> full = render(t), half = render(t, 50), none = render(t, 0);
    ASSERT_EQ(half.size(), full.size());
    for (std::size_t i = 0; i < full.size(); i += 997)
        ASSERT_NEAR(half[i], full[i] / 2.0, 1.0) << i;
    EXPECT_EQ(peak(none), 0);

    MusicRenderer renderer{MusicModule(kOwnModule)};
    std::vector<std::int16_t> pcm;
    renderer.renderUntil(t, pcm);
    const std::size_t start = pcm.size();
    renderer.renderFadeOut(pcm);
    const auto fade = std::span(pcm).subspan(start);
    ASSERT_EQ(fade.size(), 2u * kPcmRateHz * MusicRenderer::kFadeMs / 1000);
    const std::size_t tenth = 2 * kPcmRateHz / 10;
    EXPECT_GT(rmsDbfs(fade.first(tenth)), -25.0);
    EXPECT_LT(peak(fade.last(tenth)), 200);
    EXPECT_EQ(fade.back(), 0);
}

TEST(MusicRenderer, WithoutAModuleItKeepsTimeInSilence) {
    MusicRenderer renderer(std::nullopt);
    std::vector<std::int16_t> pcm;
    renderer.renderUntil(3 * kNsPerSecond / 2, pcm);
    renderer.renderFadeOut(pcm);
    EXPECT_EQ(pcm.size(), 2u * (kPcmRateHz * 3 / 2 + kPcmRateHz * 3 / 2));
    EXPECT_EQ(peak(pcm), 0);
}

}  // namespace

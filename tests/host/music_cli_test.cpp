// The program's music options as a user meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/audio/music_renderer.h"
#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::runDemo;
using testing_support::TempDir;

TEST(MusicCli, AnUnreadableMusicFileIsOneLineAndExitCode2BeforeAnythingStarts) {
    TempDir dir;
    const auto run =
        runDemo({"--headless", "--music", "nothing.xm", "--trace", "t.jsonl"}, dir.path());
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("nothing.xm"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "t.jsonl"));
}

TEST(MusicCli, AHeadlessRunWritesItsMusicToTheEndOfMachineTimeAndAFade) {
    TempDir dir;
    const auto run =
        runDemo({"--headless", "--wav", "m.wav", "--until", "3", "--trace", "t.jsonl", "warp", "3"},
                dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto lines = testing_support::traceLines(dir.path() / "t.jsonl");
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(testing_support::eventOf(lines.back()), "until");
    const double end_ms = std::stod(lines.back().substr(lines.back().find("\"ms\":") + 5));
    EXPECT_GE(end_ms, 3000.0);  // stops at the first sync point past three seconds

    const std::string wav = testing_support::slurp(dir.path() / "m.wav");
    ASSERT_GT(wav.size(), 44u);
    const double frames = double(wav.size() - 44) / 4.0;
    const double fade = host::MusicRenderer::kRateHz * host::MusicRenderer::kFadeMs / 1000.0;
    EXPECT_NEAR(frames, end_ms * host::MusicRenderer::kRateHz / 1000.0 + fade, 1.0);
    EXPECT_TRUE(std::any_of(wav.begin() + 44, wav.end(), [](char c) { return c != 0; }));
}

}  // namespace

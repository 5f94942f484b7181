// The show's own module as libxmp sees it, and modules that cannot be read.
#include "host/audio/music_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::TempDir;

const std::filesystem::path kOwnModule = std::filesystem::path(DEMO_ASSET_DIR) / "demo.xm";

// The song's layout: twelve channels, one pattern per section of four bars.
constexpr int kChannels = 12;
constexpr int kSections = 36;
constexpr int kShowLengthMs = 270'000;

int le16(const std::string& bytes, std::size_t at) {
    return std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8;
}

TEST(MusicModule, TheShowsOwnModuleCoversTheShow) {
    const host::MusicModule module(kOwnModule);
    const host::ModuleInfo& info = module.info();
    EXPECT_EQ(info.channels, kChannels);
    EXPECT_EQ(info.positions, kSections);
    EXPECT_GE(info.patterns, kSections);
    EXPECT_GE(info.instruments, 7);
    EXPECT_NE(info.format.find("XM"), std::string::npos) << info.format;
    EXPECT_GE(info.duration_ms, kShowLengthMs);

    // The file's own header says the same: song length, restart, channels, patterns.
    const std::string bytes = testing_support::slurp(kOwnModule);
    ASSERT_GT(bytes.size(), 80u);
    EXPECT_EQ(bytes.substr(0, 17), "Extended Module: ");
    EXPECT_EQ(le16(bytes, 64), kSections);
    EXPECT_EQ(le16(bytes, 66), 0);
    EXPECT_EQ(le16(bytes, 68), kChannels);
    EXPECT_EQ(le16(bytes, 70), kSections);
}

TEST(MusicModule, RestartedAtAMomentItPlaysTheSamplesOfTheSongPlayedFromItsStart) {
    constexpr int kRate = 44100;
    host::MusicModule continuous(kOwnModule), jumped(kOwnModule);
    continuous.start(kRate);
    // Moments in different sections of the song, not on row boundaries, the first within its first second.
    std::int64_t played = 0;
    std::vector<std::int16_t> expected(std::size_t(kRate) * 2), got(expected.size());
    for (const std::int64_t at : {std::int64_t(700), std::int64_t(kRate) * 37 + 11, std::int64_t(kRate) * 131 + 4321,
                                  std::int64_t(kRate) * 262 + 99}) {
        std::vector<std::int16_t> skip(std::size_t(at - played) * 2);
        continuous.render(skip.data(), std::size_t(at - played));
        continuous.render(expected.data(), std::size_t(kRate));
        played = at + kRate;
        jumped.restartAt(kRate, at);
        jumped.render(got.data(), std::size_t(kRate));
        EXPECT_TRUE(got == expected) << "at frame " << at;
        EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](std::int16_t v) { return v != 0; })) << "silent at " << at;
    }
}

TEST(MusicModule, AnUnreadableModuleIsAOneLineErrorNamingIt) {
    TempDir dir;
    const std::string own = testing_support::slurp(kOwnModule);
    const auto write = [&](const char* name, const std::string& content) {
        testing_support::writeFile(dir.path() / name,
                                   std::vector<std::uint8_t>(content.begin(), content.end()));
        return dir.path() / name;
    };
    const std::vector<std::filesystem::path> cases = {
        dir.path() / "missing.xm",
        dir.path(),
        write("empty.xm", ""),
        write("text.xm", "this is not music at all, just some words in a file\n"),
        write("cut.xm", own.substr(0, 400)),
    };
    for (const auto& file : cases) {
        try {
            host::MusicModule module(file);
            ADD_FAILURE() << "loaded " << file;
        } catch (const host::MusicError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

}  // namespace

// The show's own module as libxmp sees it, and modules that cannot be read.
#include "host/audio/music_module.h"

#include <gtest/gtest.h>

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

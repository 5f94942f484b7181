// Live playback through SDL: SDL's dummy driver stands in for a sound card,
// and a driver that does not exist for a machine without one.
#include "host/audio/music_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using host::MusicModule;
using host::MusicPlayer;

const std::filesystem::path kOwnModule = std::filesystem::path(DEMO_ASSET_DIR) / "demo.xm";

class AudioDriver {
  public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

std::string contents(std::FILE* f) {
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(char(c));
    return s;
}

TEST(MusicPlayer, PlaysAndFadesOutOverAboutASecondAndAHalf) {
    AudioDriver driver("dummy");
    std::FILE* warnings = std::tmpfile();
    MusicPlayer player{MusicModule(kOwnModule), 80, warnings};
    ASSERT_TRUE(player.playing()) << contents(warnings);
    player.setVolume(60);
    const auto start = std::chrono::steady_clock::now();
    player.fadeOut();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(player.playing());
    // The fade is run by the audio callback; a stalled callback would only
    // give up after the fade and a full second more.
    EXPECT_GT(seconds, 1.3);
    EXPECT_LT(seconds, 2.3);
    EXPECT_EQ(contents(warnings), "");
    std::fclose(warnings);
}

TEST(MusicPlayer, WithoutAnAudioDeviceItWarnsOnceAndStaysSilent) {
    AudioDriver driver("no-such-driver");
    std::FILE* warnings = std::tmpfile();
    MusicPlayer player{MusicModule(kOwnModule), 100, warnings};
    EXPECT_FALSE(player.playing());
    player.setVolume(10);
    player.fadeOut();
    const std::string text = contents(warnings);
    EXPECT_NE(text.find("no audio device"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.back(), '\n');
    std::fclose(warnings);
}

}  // namespace

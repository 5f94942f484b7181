#pragma once
// Helpers for the screens and the closing roll: a profile in which only key
// polls take time, so machine time counts them; a hook that photographs the
// screen and WorkPage at a chosen poll; a scratch working directory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "display/page.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"
#include "support/pcx_fixture.h"

namespace late_testing {

inline constexpr std::int64_t kPollPs = 1'000'000;  // 1 us

inline platform::CostProfile pollsOnlyProfile() {
    platform::CostProfile p = platform::findCostProfile("unpaced").value();
    p.timer_read = p.clock_read = 0;
    p.key_poll = kPollPs;
    return p;
}

inline std::int64_t pollsSoFar() {
    return platform::machine().clock.nowPs() / kPollPs;
}

// With pollsOnlyProfile every sync point is a key poll: calls `at` with the
// number of each poll, before the poll takes its key.
class PollHook : public platform::SyncHook {
  public:
    explicit PollHook(std::function<void(std::int64_t)> at) : at_(std::move(at)) {}
    void onSync() override { at_(pollsSoFar()); }

  private:
    std::function<void(std::int64_t)> at_;
};

inline std::vector<std::uint8_t> screenRows(int first, int count) {
    const auto& video = platform::machine().vga.video();
    return {video.data() + first * 320, video.data() + (first + count) * 320};
}

inline std::vector<std::uint8_t> pageRows(const Page& page, int first, int count) {
    return {page.memory.data() + first * 320, page.memory.data() + (first + count) * 320};
}

inline void pressEsc() {
    platform::machine().keyboard.push({27, 1});
}

// A started machine whose assets are a scratch folder first, then the built
// glyph sheet; the marker file goes to the scratch folder.
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { start(platform::defaultCostProfile()); }
    void TearDown() override {
        auto& m = platform::machine();
        m.clock.setHook(nullptr);
        m.dos.setWorkingDirectory(".");
    }
    void start(const platform::CostProfile& profile) {
        testing_support::startMachine(profile);
        auto& m = platform::machine();
        m.dos.setSearchPath({dir.path(), DEMO_ASSET_DIR});
        m.dos.setWorkingDirectory(dir.path());
    }
    // A 256-colour picture whose pixel (x, y) is `colour(x, y)`.
    void writePicture(const char* name, int width, int height,
                      const std::function<std::uint8_t(int, int)>& colour) {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(colour(x, y));
        std::vector<std::uint8_t> palette(768);
        for (int i = 0; i < 768; ++i) palette[std::size_t(i)] = std::uint8_t((i * 4) & 0xFC);
        testing_support::writeFile(dir.path() / name,
                                   testing_support::pcx256(width, height, pixels, palette));
    }
    std::filesystem::path marker() const { return dir.path() / "thatsall"; }

    testing_support::TempDir dir;
};

}  // namespace late_testing

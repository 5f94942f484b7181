// The program as a user starts it: options, the error exit, determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::eventOf;
using testing_support::runDemo;
using testing_support::TempDir;
using testing_support::traceLines;

TEST(Cli, BadOptionIsOneLineAndExitCode2) {
    TempDir dir;
    const auto run = runDemo({"--volume", "200"}, dir.path());
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_NE(run.err.find("--volume"), std::string::npos);
}

TEST(Cli, APictureThatCannotBeWrittenEndsTheRunWithStatus1) {
    // A directory where the picture's file should go fails the write, even for root.
    struct Case {
        std::vector<std::string> args;
        const char* in_the_way;
    };
    const Case cases[] = {
        {{"--final", "final.png"}, "final.png"},
        {{"--part-frames", "parts"}, "parts/part00.png"},
        {{"--frames", "frames"}, "frames/frame000003.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        TempDir dir;
        std::filesystem::create_directories(dir.path() / c.in_the_way);
        std::vector<std::string> args{"--headless", "--until", "7"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = runDemo(args, dir.path());
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.in_the_way), std::string::npos) << run.err;
    }
}

// Sets an environment variable (or removes it) for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Cli, WithoutADisplayAWindowRunSaysSoInOneLineAndEndsAtOnce) {
    struct Case {
        const char* what;
        std::optional<std::string> display;
    };
    for (const Case& c : {Case{"no DISPLAY", std::nullopt}, Case{"a display nobody serves", ":97"}}) {
        TempDir dir;
        // In a sanitizer build: libdbus, which SDL's video loads, leaks a buffer at exit.
        std::ofstream(dir.path() / "lsan.supp") << "leak:libdbus-1.so\n";
        const ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", std::nullopt),
            driver("SDL_VIDEODRIVER", std::nullopt), audio("SDL_AUDIODRIVER", "dummy"),
            lsan("LSAN_OPTIONS", "print_suppressions=0:suppressions=" + (dir.path() / "lsan.supp").string());
        const auto started = std::chrono::steady_clock::now();
        const auto run = runDemo({"--trace", "t.jsonl"}, dir.path());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(run.exit_code, 2) << c.what;
        EXPECT_EQ(run.err, "demo: no display; use --headless, --record or --frames, or set DISPLAY\n") << c.what;
        EXPECT_LT(seconds, 2.0) << c.what;
        EXPECT_TRUE(traceLines(dir.path() / "t.jsonl").empty()) << c.what;
    }
    // --frames needs no display: it runs on the simulated clock, as --headless does.
    TempDir dir;
    const ScopedEnv display("DISPLAY", std::nullopt);
    const auto run = runDemo({"--frames", "fr", "--until", "0.1"}, dir.path());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "fr" / "frame000006.png"));
}

TEST(Cli, HelpListsEveryOptionAndListPartsTheTable) {
    TempDir dir;
    const auto help = runDemo({"--help"}, dir.path());
    EXPECT_EQ(help.exit_code, 0);
    for (const char* o : {"--fullscreen", "--window", "--scale", "--music", "--no-music", "--volume",
                          "--assets", "--machine", "--headless", "--trace", "--frames", "--part-frames",
                          "--final", "--until", "--at", "--loop", "--keys", "--record", "--list-parts", "--version"}) {
        EXPECT_NE(help.out.find(o), std::string::npos) << o;
    }
    const auto parts = runDemo({"--list-parts"}, dir.path());
    EXPECT_EQ(parts.exit_code, 0);
    EXPECT_NE(parts.out.find("openingPicture"), std::string::npos);
}

TEST(Cli, AnUnreadableOpeningPictureEndsInTheSignOffScreen) {
    TempDir dir;
    testing_support::writeFile(dir.path() / "PORGLE.PCX", std::vector<std::uint8_t>(100, 0xAB));
    const auto run = runDemo({"--headless", "--assets", dir.path().string(), "--trace", "t.jsonl",
                              "--final", "final.png"},
                             dir.path());
    EXPECT_EQ(run.exit_code, 0);
    const auto lines = traceLines(dir.path() / "t.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(eventOf(lines.back()), "sign_off");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto& l) { return eventOf(l) == "error"; }));
    EXPECT_NE(run.out.find("signing off"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "final.png"));
    for (const auto& line : lines) EXPECT_NE(line.find("\"ms\":"), std::string::npos) << line;
}

// The opening picture's fade: a small picture of our own, so that tests do
// not depend on the installed ones.
void writeOpeningPicture(const std::filesystem::path& dir) {
    std::vector<std::uint8_t> pixels(64 * 48), palette(768);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i % 61);
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = std::uint8_t(i * 5);
    testing_support::writeFile(dir / "PORGLE.PCX", testing_support::pcx256(64, 48, pixels, palette));
}

TEST(Cli, TwoHeadlessRunsWriteIdenticalFrames) {
    TempDir dir;
    writeOpeningPicture(dir.path());
    for (const char* out : {"a", "b"}) {
        const auto run = runDemo({"--headless", "--assets", dir.path().string(), "--until", "3",
                                  "--frames", out}, dir.path());
        ASSERT_EQ(run.exit_code, 0) << run.err;
    }
    std::size_t compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "a")) {
        const auto other = dir.path() / "b" / entry.path().filename();
        ASSERT_TRUE(std::filesystem::exists(other)) << other;
        EXPECT_EQ(testing_support::slurp(entry.path()), testing_support::slurp(other)) << other;
        ++compared;
    }
    EXPECT_GE(compared, 200u);  // 3 s at 70 frames per second
}

// Without frames to capture, the opening picture's wait passes in steps up to
// the host's next moment: a scheduled key, the time limit. Both must come
// exactly when they do with every frame captured.
TEST(Cli, KeysAndTheTimeLimitComeAtTheSameMomentWithOrWithoutFrames) {
    TempDir dir;
    writeOpeningPicture(dir.path());
    std::string traces[2], finals[2];
    for (int frames = 0; frames < 2; ++frames) {
        std::vector<std::string> args = {"--headless", "--assets", dir.path().string(), "--keys", "2.5:a",
                                         "--until", "4.2", "--trace", "t.jsonl", "--final", "f.png"};
        if (frames) args.insert(args.end(), {"--frames", "frames"});
        const auto run = runDemo(args, dir.path());
        ASSERT_EQ(run.exit_code, 0) << run.err;
        traces[frames] = testing_support::slurp(dir.path() / "t.jsonl");
        finals[frames] = testing_support::slurp(dir.path() / "f.png");
    }
    EXPECT_NE(traces[0].find("\"event\":\"key\""), std::string::npos) << traces[0];
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_EQ(finals[0], finals[1]);
}

}  // namespace

// The show in a real window on a virtual X server: what it shows, full screen,
// the screenshot key, closing it, and keys reaching the show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Before Xlib, whose None is a macro.
#include "session/session_runner.h"
#include "support/test_host.h"

#include "e2e/window_manager.h"
#include "host/overlay_lists.h"
#include "host/record/ffmpeg_process.h"
#include "host/record/frame_scaler.h"
#include "session/course/course.h"
#include "session/course/timeline_bar.h"
#include "session/frame_renderer.h"
#include "session/machine_setup.h"
#include "session/options.h"
#include "session/trace_writer.h"
#include "support/pcx_fixture.h"
#include "support/run_demo.h"
#include "support/x_display.h"

namespace {

using testing_support::msOf;

using namespace window_testing;
using testing_support::TempDir;

constexpr int kScreenW = 1280, kScreenH = 1024;

// Why a window test cannot run here, or nothing.
std::optional<std::string> missingTools() {
    for (const char* tool : {"xvfb-run", "Xvfb", "xdotool"}) {
        if (!host::findOnPath(tool)) return std::string(tool) + " is not installed (Debian: xvfb, xdotool)";
    }
    return std::nullopt;
}

bool isBlack(std::uint32_t rgb) { return rgb == 0; }
bool isGrey(std::uint32_t rgb) {
    const int r = int(rgb >> 16), g = int(rgb >> 8 & 255), b = int(rgb & 255);
    return r > 48 && r == g && g == b;
}

// How many pixels of the rectangle satisfy `test`.
template <class Test>
int countPixels(const WindowImage& img, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += test(img.at(x, y));
    }
    return n;
}

// The picture inside an image: rows and columns that hold anything but black.
struct Extent {
    int x0, y0, x1, y1;
};
Extent litExtent(const WindowImage& img) {
    Extent e{img.width, img.height, 0, 0};
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (isBlack(img.at(x, y))) continue;
            e.x0 = std::min(e.x0, x), e.y0 = std::min(e.y0, y);
            e.x1 = std::max(e.x1, x + 1), e.y1 = std::max(e.y1, y + 1);
        }
    }
    return e;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (auto missing = missingTools()) GTEST_SKIP() << *missing;
        server_ = std::make_unique<testing_support::XvfbServer>();
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
        XSetErrorHandler(ignoreXErrors);
        x_ = XOpenDisplay(server_->display().c_str());
        ASSERT_NE(x_, nullptr);
        // In a sanitizer build: libdbus, which SDL's video loads, leaks a buffer at exit.
        const auto suppressions = dir_.path() / "lsan.supp";
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        setenv("LSAN_OPTIONS", ("suppressions=" + suppressions.string()).c_str(), 1);
    }
    void TearDown() override {
        if (x_) XCloseDisplay(x_);
        unsetenv("LSAN_OPTIONS");
    }
    void press(const std::string& keys) { testing_support::typeInWindow(server_->display(), "demo", keys); }

    TempDir dir_;
    std::unique_ptr<testing_support::XvfbServer> server_;
    Display* x_ = nullptr;
};

TEST_F(WindowTest, TheSphereLetterboxedThenFullScreenThenAScreenshotThenACloseEndsAtOnce) {
    Display* x = x_;
    // A window wider than 4:3: the picture gets bars left and right.
    testing_support::WindowedDemo demo({"--window", "1040x720", "--trace", "t.jsonl", "WARP", "D"}, dir_.path(),
                                       server_->display());
    const Window w = waitForWindow(x, "demo", 10);
    ASSERT_NE(w, 0u) << testing_support::slurp(dir_.path() / "err.txt");
    std::this_thread::sleep_for(std::chrono::seconds(3));

    const WindowImage shown = grab(x, w);
    ASSERT_EQ(shown.width, 1040);
    ASSERT_EQ(shown.height, 720);
    // 960 x 720 in the middle, black bars of 40 columns either side.
    EXPECT_EQ(countPixels(shown, 0, 0, 40, 720, [](auto c) { return !isBlack(c); }), 0);
    EXPECT_EQ(countPixels(shown, 1000, 0, 1040, 720, [](auto c) { return !isBlack(c); }), 0);
    // The sphere: grey wire lines over much of the picture's middle.
    EXPECT_GT(countPixels(shown, 240, 120, 800, 600, isGrey), 4000);
    const Extent lit = litExtent(shown);
    EXPECT_GE(lit.x0, 40);
    EXPECT_LE(lit.x1, 1000);

    // F11: the window asks for full screen; given it, the picture is 1280 x 960 with bars above and below.
    watchRequests(x);
    press("F11");
    ASSERT_TRUE(awaitFullscreenRequest(x, w, 2)) << "no full-screen request";
    grantFullscreen(x, w);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const WindowImage full = grab(x, w);
    ASSERT_EQ(full.width, kScreenW);
    ASSERT_EQ(full.height, kScreenH);
    EXPECT_EQ(countPixels(full, 0, 0, kScreenW, 32, [](auto c) { return !isBlack(c); }), 0);
    EXPECT_EQ(countPixels(full, 0, kScreenH - 32, kScreenW, kScreenH, [](auto c) { return !isBlack(c); }), 0);
    EXPECT_GT(countPixels(full, 320, 160, 960, 860, isGrey), 4000);

    // F12: a PNG of the screen at its own 320 x 200, named on standard output.
    press("F12");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string out = testing_support::slurp(dir_.path() / "out.txt");
    const auto said = out.find("screenshot saved to ");
    ASSERT_NE(said, std::string::npos) << out;
    const std::filesystem::path png = out.substr(said + 20, out.find('\n', said) - said - 20);
    EXPECT_EQ(png.parent_path(), dir_.path());
    EXPECT_TRUE(png.filename().string().starts_with("demo-")) << png;
    const std::string bytes = testing_support::slurp(png);
    ASSERT_GT(bytes.size(), 24u);
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint8_t(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 320u);  // IHDR width and height
    EXPECT_EQ(be32(20), 200u);

    // The window manager's close: the program ends within a second, with code 0.
    const auto asked = Clock::now();
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    const auto code = demo.waitForExit(std::chrono::milliseconds(1000));
    ASSERT_TRUE(code.has_value()) << "still running a second after the close";
    EXPECT_EQ(*code, 0) << testing_support::slurp(dir_.path() / "err.txt");
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - asked).count(), 1.0);
    const auto lines = testing_support::traceLines(dir_.path() / "t.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(testing_support::eventOf(lines.back()), "stopped");
    EXPECT_NE(lines.back().find("\"reason\":\"window\""), std::string::npos) << lines.back();
}

// Docks match a window to its launcher by its class and show the icon it sets.
TEST_F(WindowTest, TheWindowsClassIsTheDesktopEntrysAndItSetsTheIcon) {
    testing_support::WindowedDemo demo({"--no-music", "WARP", "D"}, dir_.path(), server_->display());
    const Window w = waitForWindow(x_, "demo", 10);
    ASSERT_NE(w, 0u) << testing_support::slurp(dir_.path() / "err.txt");
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(x_, w, &hint));
    EXPECT_STREQ(hint.res_name, "org.demo.Demo");
    EXPECT_STREQ(hint.res_class, "org.demo.Demo");
    XFree(hint.res_name);
    XFree(hint.res_class);

    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(x_, w, XInternAtom(x_, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL,
                                 &type, &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr) << "no icon";
    const auto* icon = reinterpret_cast<const unsigned long*>(data);  // Xlib hands 32-bit items as longs
    ASSERT_GE(count, 2u);
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 64u);
    ASSERT_EQ(count, 2 + 64u * 64u);
    // ARGB: clear in the tile's corner, opaque in its middle.
    const auto alpha = [&](int x, int y) { return (icon[2 + y * 64 + x] & 0xFFFFFFFFu) >> 24; };
    EXPECT_EQ(alpha(0, 0), 0u);
    EXPECT_EQ(alpha(32, 32), 255u);
    XFree(data);
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), 0);
}

TEST_F(WindowTest, EscInPartSevenStartsPartEightEarly) {
    testing_support::WindowedDemo demo({"--trace", "t.jsonl", "WARP", "7"}, dir_.path(), server_->display());
    ASSERT_NE(waitForWindow(x_, "demo", 10), 0u) << testing_support::slurp(dir_.path() / "err.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    press("Escape");

    // Part 7 runs about ten seconds on its own; after Esc, part 8 follows within a moment.
    std::optional<double> part8_ms;
    bool key_seen = false;
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (!part8_ms && Clock::now() < until) {
        for (const auto& line : testing_support::traceLines(dir_.path() / "t.jsonl")) {
            key_seen = key_seen || testing_support::eventOf(line) == "key";
            if (testing_support::eventOf(line) == "part_start" && line.find("\"part\":8,") != std::string::npos) {
                part8_ms = std::stod(line.substr(line.find("\"ms\":") + 5));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(part8_ms.has_value()) << "part 8 did not begin";
    EXPECT_TRUE(key_seen);
    EXPECT_LT(*part8_ms, 6000.0);
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

// The trace's events named `event`, waiting up to `seconds` for at least `count` of them.
std::vector<std::string> awaitEvents(const std::filesystem::path& trace, const std::string& event, std::size_t count,
                                     double seconds) {
    std::vector<std::string> found;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    do {
        found.clear();
        for (const auto& line : testing_support::traceLines(trace)) {
            if (testing_support::eventOf(line) == event) found.push_back(line);
        }
        if (found.size() >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < until);
    return found;
}

TEST_F(WindowTest, PausedThePictureStaysAndTheMachineClockStandsThenItGoesOn) {
    testing_support::WindowedDemo demo({"--trace", "t.jsonl", "WARP", "D"}, dir_.path(), server_->display());
    const Window w = waitForWindow(x_, "demo", 10);
    ASSERT_NE(w, 0u) << testing_support::slurp(dir_.path() / "err.txt");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    press("Pause");
    ASSERT_EQ(awaitEvents(dir_.path() / "t.jsonl", "pause", 1, 2).size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const WindowImage paused = grab(x_, w);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(grab(x_, w).rgb == paused.rgb) << "the picture changed while paused";

    press("ctrl+p");  // resumes, as Pause does
    const auto resumed = awaitEvents(dir_.path() / "t.jsonl", "resume", 1, 2);
    ASSERT_EQ(resumed.size(), 1u);
    // The machine clock stood still for the whole pause.
    EXPECT_EQ(msOf(resumed[0]), msOf(awaitEvents(dir_.path() / "t.jsonl", "pause", 1, 0)[0]));
    // Once the timeline has gone (2 s), the sphere turns again.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const WindowImage later = grab(x_, w);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(grab(x_, w).rgb == later.rgb) << "the picture stands still after resuming";
    EXPECT_FALSE(later.rgb == paused.rgb);
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

TEST_F(WindowTest, CtrlRightDuringPartThreeStartsPartFourWhereTheCourseHasIt) {
    // Where part 4 starts on the course of WARP 3, from a headless run.
    std::optional<double> course_part4_ms;
    {
        testing_support::TempDir headless;
        ASSERT_EQ(testing_support::runDemo({"--headless", "--until", "40", "--trace", "h.jsonl", "WARP", "3"},
                                           headless.path()).exit_code, 0);
        for (const auto& line : testing_support::traceLines(headless.path() / "h.jsonl")) {
            if (testing_support::eventOf(line) == "part_start" && line.find("\"part\":4,") != std::string::npos) {
                course_part4_ms = msOf(line);
            }
        }
    }
    ASSERT_TRUE(course_part4_ms.has_value());

    testing_support::WindowedDemo demo({"--trace", "t.jsonl", "WARP", "3"}, dir_.path(), server_->display());
    ASSERT_NE(waitForWindow(x_, "demo", 10), 0u) << testing_support::slurp(dir_.path() / "err.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto pressed = Clock::now();
    press("ctrl+Right");
    const auto starts = awaitEvents(dir_.path() / "t.jsonl", "part_start", 2, 3);
    ASSERT_EQ(starts.size(), 2u) << "part 4 did not start";
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - pressed).count(), 3.0);
    EXPECT_NE(starts[1].find("\"part\":4,"), std::string::npos) << starts[1];
    EXPECT_DOUBLE_EQ(msOf(starts[1]), *course_part4_ms);
    // The seek is traced at the landing's sync point, which may come just after part 4's start.
    const auto seeks = awaitEvents(dir_.path() / "t.jsonl", "seek", 1, 2);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_NE(seeks[0].find("\"to\":"), std::string::npos);
    // The key is the host's: the show never saw it.
    EXPECT_TRUE(awaitEvents(dir_.path() / "t.jsonl", "key", 1, 0).empty());
    // Part 3 ended once, where the run left it: landing on part 4's start adds no second end.
    const auto ends = awaitEvents(dir_.path() / "t.jsonl", "part_end", 1, 0);
    EXPECT_EQ(std::count_if(ends.begin(), ends.end(), [](auto& l) { return l.find("\"part\":3,") != std::string::npos; }),
              1);
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

// A seek's moment to the microsecond, as the trace writes the times of events.
double seekTarget(const std::string& seek_line) {
    return std::round(std::stod(seek_line.substr(seek_line.find("\"to\":") + 5)) * 1000) / 1000;
}

TEST_F(WindowTest, CtrlLeftAndCtrlHomeGoBackWhereTheCourseHasTheParts) {
    // The course of WARP 2: part 2 at 0, part 3 at 1572.579 ms, part 4 at 28226.409 ms.
    constexpr double kPart3 = 1572.579, kPart4 = 28226.409;
    testing_support::WindowedDemo demo({"--trace", "t.jsonl", "WARP", "2"}, dir_.path(), server_->display());
    ASSERT_NE(waitForWindow(x_, "demo", 10), 0u) << testing_support::slurp(dir_.path() / "err.txt");
    const auto trace = dir_.path() / "t.jsonl";
    std::size_t seeks = 0;
    auto pressAndSeek = [&](const std::string& key) {
        press(key);
        const auto found = awaitEvents(trace, "seek", ++seeks, 3);
        return found.size() == seeks ? seekTarget(found.back()) : -1.0;
    };
    // Part 4, by way of part 3 if the window came up within part 2.
    double to = pressAndSeek("ctrl+Right");
    if (to == kPart3) to = pressAndSeek("ctrl+Right");
    ASSERT_EQ(to, kPart4);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(pressAndSeek("ctrl+Left"), kPart4) << "more than 2 s into a part: its own start";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(pressAndSeek("ctrl+Left"), kPart3) << "within 2 s of a part's start: the previous part";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(pressAndSeek("ctrl+Home"), 0.0);
    EXPECT_TRUE(awaitEvents(trace, "key", 1, 0).empty()) << "a host key reached the show";
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

TEST_F(WindowTest, CtrlLTurnsLoopingOnAndTheShowStartsAgainAfterItsEnd) {
    // WARP D ends the show after 14.8 s: without looping the window would close then.
    testing_support::WindowedDemo demo({"--trace", "t.jsonl", "WARP", "D"}, dir_.path(), server_->display());
    ASSERT_NE(waitForWindow(x_, "demo", 10), 0u) << testing_support::slurp(dir_.path() / "err.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    press("ctrl+l");
    const auto loops = awaitEvents(dir_.path() / "t.jsonl", "loop", 1, 30);
    ASSERT_EQ(loops.size(), 1u) << "the show did not start again";
    EXPECT_EQ(awaitEvents(dir_.path() / "t.jsonl", "part_start", 2, 3).size(), 2u) << "no part after the loop";
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

TEST_F(WindowTest, AClickOnTheTimelineGoesToThatMomentOfTheShow) {
    double end_ms = 0;  // where the full show's course ends, from a headless run
    {
        testing_support::TempDir headless;
        ASSERT_EQ(testing_support::runDemo({"--headless", "--trace", "h.jsonl"}, headless.path()).exit_code, 0);
        end_ms = msOf(testing_support::traceLines(headless.path() / "h.jsonl").back());
    }
    testing_support::WindowedDemo demo({"--trace", "t.jsonl"}, dir_.path(), server_->display());
    const Window w = waitForWindow(x_, "demo", 10);
    ASSERT_NE(w, 0u) << testing_support::slurp(dir_.path() / "err.txt");
    // The mouse shows the timeline once the course is mapped (in the background);
    // its played part is amber.
    const std::string move = "DISPLAY=" + server_->display() + " xdotool mousemove --window " + std::to_string(w);
    bool bar_shown = false;
    for (int tries = 0; tries < 40 && !bar_shown; ++tries) {
        ASSERT_EQ(std::system((move + " " + std::to_string(400 + tries % 2) + " 400 >/dev/null 2>&1").c_str()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const WindowImage shown = grab(x_, w);
        bar_shown = countPixels(shown, 0, 700, 960, 720, [](auto c) { return c == 0xF0C850; }) > 0;
    }
    ASSERT_TRUE(bar_shown) << "no timeline";
    // A click in the middle of its band, at the window's bottom, as a hand
    // gives it: the pointer wanders a pixel between press and release.
    const std::string mouse = "DISPLAY=" + server_->display() + " xdotool ";
    ASSERT_EQ(std::system((move + " 480 714 mousedown 1 >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system((move + " 481 714 >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system((mouse + "mouseup 1 >/dev/null 2>&1").c_str()), 0);
    const auto seeks = awaitEvents(dir_.path() / "t.jsonl", "seek", 1, 3);
    ASSERT_EQ(seeks.size(), 1u) << "no seek";
    // A click, not a drag: the run did not hold.
    EXPECT_TRUE(awaitEvents(dir_.path() / "t.jsonl", "pause", 1, 0.5).empty()) << "the click scrubbed";
    const double to_ms = seekTarget(seeks[0]);
    // Half way along the bar: half way through the show (the click is a pixel or two off the middle).
    EXPECT_NEAR(to_ms, end_ms / 2, end_ms * 0.01);
    EXPECT_GE(msOf(seeks[0]), to_ms);
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

// The full show's course, as the window maps it.
const session::Course& fullShowCourse() {
    static const session::Course course = session::mapCourseOf(
        {platform::defaultCostProfile(), {DEMO_ASSET_DIR}, std::filesystem::current_path()}, "",
        std::nullopt);
    return course;
}

TEST_F(WindowTest, StepKeysGoFiveAndThirtySecondsFromWherePausedAndCtrlEndToTheLastSecond) {
    testing_support::WindowedDemo demo({"--trace", "t.jsonl", "--at", "60"}, dir_.path(),
                                       server_->display());
    ASSERT_NE(waitForWindow(x_, "demo", 10), 0u) << testing_support::slurp(dir_.path() / "err.txt");
    const auto trace = dir_.path() / "t.jsonl";
    std::size_t pauses = 0, seeks = 1;  // --at is the first
    ASSERT_EQ(awaitEvents(trace, "seek", seeks, 3).size(), seeks);
    // Paused, the machine's clock stands: the step goes from exactly there.
    auto pausedThenStep = [&](const std::string& key) -> std::pair<double, double> {
        press("Pause");
        const auto paused = awaitEvents(trace, "pause", ++pauses, 3);
        press(key);
        const auto found = awaitEvents(trace, "seek", ++seeks, 3);
        if (paused.size() != pauses || found.size() != seeks) return {-1, -1};
        return {msOf(paused.back()), seekTarget(found.back())};
    };
    const struct {
        const char* key;
        double by_ms;
    } steps[] = {{"ctrl+shift+Left", -5000},
                 {"ctrl+shift+Right", 5000},
                 {"ctrl+shift+Up", 30000},
                 {"ctrl+shift+Down", -30000}};
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (const auto& step : steps) {
        const auto [from, to] = pausedThenStep(step.key);
        ASSERT_GE(from, 0) << step.key << ": no pause or no seek";
        EXPECT_NEAR(to, from + step.by_ms, 0.01) << step.key;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    press("ctrl+End");
    const auto to_end = awaitEvents(trace, "seek", ++seeks, 3);
    ASSERT_EQ(to_end.size(), seeks);
    EXPECT_NEAR(seekTarget(to_end.back()), session::lastSecondMs(fullShowCourse()), 0.01);
    // The show ends a second later; the window keeps its sign-off screen.
    EXPECT_EQ(awaitEvents(trace, "quit", 1, 3).size(), 1u);
    EXPECT_TRUE(awaitEvents(trace, "key", 1, 0).empty()) << "a host key reached the show";
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

TEST_F(WindowTest, VolumeKeysStepTheMusicAndCtrlMMutesIt) {
    testing_support::WindowedDemo demo({"--trace", "t.jsonl", "--volume", "50", "WARP", "3"},
                                       dir_.path(), server_->display());
    ASSERT_NE(waitForWindow(x_, "demo", 10), 0u) << testing_support::slurp(dir_.path() / "err.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    press("ctrl+Down ctrl+Down ctrl+m ctrl+m ctrl+Up");
    const auto volumes = awaitEvents(dir_.path() / "t.jsonl", "volume", 5, 3);
    ASSERT_EQ(volumes.size(), 5u);
    const char* expected[] = {"\"percent\":40,\"muted\":false", "\"percent\":30,\"muted\":false",
                              "\"percent\":30,\"muted\":true", "\"percent\":30,\"muted\":false",
                              "\"percent\":40,\"muted\":false"};
    for (std::size_t i = 0; i < volumes.size(); ++i)
        EXPECT_NE(volumes[i].find(expected[i]), std::string::npos) << volumes[i];
    EXPECT_TRUE(awaitEvents(dir_.path() / "t.jsonl", "key", 1, 0).empty())
        << "a host key reached the show";
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

TEST_F(WindowTest, TheTitleNamesThePartAndTheTimeAndClosingSaysHowToGoOn) {
    testing_support::WindowedDemo demo({"--at", "2:50", "--volume", "80"}, dir_.path(),
                                       server_->display());
    const Window w = waitForWindow(x_, "demo", 10);
    ASSERT_NE(w, 0u) << testing_support::slurp(dir_.path() / "err.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    char* title = nullptr;
    ASSERT_TRUE(XFetchName(x_, w, &title) && title);
    const std::string shown(title);
    XFree(title);
    EXPECT_TRUE(shown.starts_with("demo - 9 rotating line fan - 2:5")) << shown;
    testing_support::typeInWindow(server_->display(), "demo", "ctrl+q");
    ASSERT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
    const std::string out = testing_support::slurp(dir_.path() / "out.txt");
    const std::string said = "demo: to go on from here: " + std::string(DEMO_BINARY) + " --at 2:5";
    ASSERT_NE(out.find(said), std::string::npos) << out;
    EXPECT_NE(out.find(" --volume 80\n", out.find(said)), std::string::npos) << out;
}

TEST_F(WindowTest, TheListsOfKeysAndPartsShowOverThePictureAndAPartOfTheListGoesThere) {
    testing_support::WindowedDemo demo({"--trace", "t.jsonl", "--at", "100"}, dir_.path(),
                                       server_->display());
    const Window w = waitForWindow(x_, "demo", 10);
    ASSERT_NE(w, 0u) << testing_support::slurp(dir_.path() / "err.txt");
    const auto trace = dir_.path() / "t.jsonl";
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    press("Pause");
    ASSERT_EQ(awaitEvents(trace, "pause", 1, 3).size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The picture's middle, where the lists go: the timeline is at the bottom.
    auto middle = [&] {
        const WindowImage shot = grab(x_, w);
        return std::vector<std::uint32_t>(shot.rgb.begin() + 200 * 960,
                                          shot.rgb.begin() + 500 * 960);
    };
    const auto bare = middle();
    press("ctrl+h");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto with_keys = middle();
    press("ctrl+g");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto with_parts = middle();
    EXPECT_NE(with_keys, bare) << "no list of keys";
    EXPECT_NE(with_parts, bare) << "no list of parts";
    EXPECT_NE(with_parts, with_keys) << "the parts did not replace the keys";
    // A click on the row of part 9 goes to its start and closes the list.
    const session::Course& course = fullShowCourse();
    std::size_t row9 = 0;
    while (course.marks[row9].part != 9) ++row9;
    const host::ListView parts = host::partListView(960, 720, course, 0);
    int y = 0;
    while (y < 720 && host::entryAt(parts, 480, y) != row9) ++y;
    ASSERT_LT(y, 720);
    const std::string move =
        "DISPLAY=" + server_->display() + " xdotool mousemove --window " + std::to_string(w);
    ASSERT_EQ(
        std::system((move + " 480 " + std::to_string(y + 4) + " click 1 >/dev/null 2>&1").c_str()),
        0);
    const auto seeks = awaitEvents(trace, "seek", 2, 3);  // --at's, then the click's
    ASSERT_EQ(seeks.size(), 2u);
    EXPECT_NEAR(seekTarget(seeks[1]), course.marks[row9].start_ms,
                0.001);  // the trace has three decimals
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    press("Pause");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // the timeline goes
    EXPECT_EQ(countPixels(grab(x_, w), 0, 200, 960, 500, [](auto c) { return c == 0xF0C850; }), 0)
        << "the list is still there";
    EXPECT_TRUE(awaitEvents(trace, "key", 1, 0).empty()) << "a host key reached the show";
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

// In the least window (asked smaller, it is that), the list of keys stays in
// the picture, which leaves the bands beside it black; the wheel scrolls it
// down and back.
TEST_F(WindowTest, InTheLeastWindowTheListOfKeysStaysInThePictureAndTheWheelScrollsIt) {
    testing_support::WindowedDemo demo({"--window", "200x100", "--trace", "t.jsonl", "--at", "100"},
                                       dir_.path(), server_->display());
    const Window w = waitForWindow(x_, "demo", 10);
    ASSERT_NE(w, 0u) << testing_support::slurp(dir_.path() / "err.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    press("Pause");
    ASSERT_EQ(awaitEvents(dir_.path() / "t.jsonl", "pause", 1, 3).size(), 1u);
    const std::string xdotool = "DISPLAY=" + server_->display() + " xdotool ";
    const std::string at_middle = xdotool + "mousemove --window " + std::to_string(w) + " 160 100 ";
    ASSERT_EQ(std::system((at_middle + ">/dev/null 2>&1").c_str()), 0);
    press("ctrl+h");
    auto shot = [&](const char* wheel) {
        if (wheel) {
            EXPECT_EQ(std::system((at_middle + "click " + wheel + " >/dev/null 2>&1").c_str()), 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return grab(x_, w);
    };
    const WindowImage top = shot(nullptr);
    ASSERT_EQ(top.width, 320);
    ASSERT_EQ(top.height, 200);
    // The 266 x 198 picture between black bands 27 px wide.
    auto lit = [](auto c) { return !isBlack(c); };
    EXPECT_EQ(countPixels(top, 0, 0, 27, 200, lit) + countPixels(top, 293, 0, 320, 200, lit), 0);
    EXPECT_GT(countPixels(top, 27, 0, 293, 40, [](auto c) { return c == 0xF0C850; }), 0) << "no title";
    const WindowImage down = shot("5");
    EXPECT_NE(down.rgb, top.rgb) << "the wheel did not scroll the list";
    EXPECT_EQ(shot("4").rgb, top.rgb) << "the wheel did not scroll it back";
    EXPECT_TRUE(awaitEvents(dir_.path() / "t.jsonl", "key", 1, 0).empty()) << "a host key reached the show";
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

// The native screen at `ms` of the full show (the first sync point there, as a
// landing and --until have it), scaled as the window scales it.
std::vector<std::uint8_t> nativePicture(double ms, session::Size size) {
    char until[40];
    std::snprintf(until, sizeof until, "%.9f", ms / 1000);
    const session::Options options = std::get<session::Options>(session::parseOptions({"--headless", "--until", until}));
    const session::MachineSetup setup{platform::defaultCostProfile(), {DEMO_ASSET_DIR}, std::filesystem::current_path()};
    session::TraceWriter trace;  // not opened: writes nothing
    testing_support::TestHost quiet({}, nullptr);
    session::SessionRunner(options, quiet, trace).run(setup, options.command_tail);
    session::RgbaFrame screen;
    session::renderScreen(platform::machine().vga, 0, screen);
    host::FrameScaler scaler(size, host::PictureFormat::Bgr0);
    const auto picture = scaler.scale(screen);
    return {picture.begin(), picture.end()};
}

TEST_F(WindowTest, OverTheTimelineAPreviewOfTheMomentAndADragScrubs) {
    const session::Course& course = fullShowCourse();
    testing_support::WindowedDemo demo({"--trace", "t.jsonl"}, dir_.path(), server_->display());
    const Window w = waitForWindow(x_, "demo", 10);
    ASSERT_NE(w, 0u) << testing_support::slurp(dir_.path() / "err.txt");
    const auto trace = dir_.path() / "t.jsonl";
    const std::string xdotool = "DISPLAY=" + server_->display() + " xdotool ";
    const std::string move = xdotool + "mousemove --window " + std::to_string(w) + " ";
    // The preview's frame, light grey around the picture, once the course and its pictures are
    // there.
    auto framed = [&](int x0, int x1) {
        return countPixels(grab(x_, w), x0, 400, x1, 700, [](auto c) { return c == 0xC8C8C8; });
    };
    int frame_pixels = 0;
    for (int tries = 0; tries < 40 && frame_pixels == 0; ++tries) {
        ASSERT_EQ(
            std::system((move + std::to_string(240 + tries % 2) + " 712 >/dev/null 2>&1").c_str()),
            0);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        frame_pixels = framed(100, 380);
    }
    EXPECT_GE(frame_pixels, 2 * (160 + 120)) << "no preview over the timeline";
    // A drag from a quarter of the way to three quarters: the run pauses, the
    // preview over the bar follows, and where the pointer rests the run lands
    // and holds, its screen the native one of that moment, until let go.
    ASSERT_EQ(std::system((xdotool + "mousedown 1 >/dev/null 2>&1").c_str()), 0);
    for (int x = 260; x <= 720; x += 20) {
        ASSERT_EQ(std::system((move + std::to_string(x) + " 712 >/dev/null 2>&1").c_str()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_GE(framed(580, 860), 2 * (160 + 120)) << "the preview did not follow the drag";
    ASSERT_EQ(awaitEvents(trace, "pause", 1, 1).size(), 1u);
    const auto seeks = awaitEvents(trace, "seek", 1, 2);
    ASSERT_FALSE(seeks.empty());
    const double to_ms = std::stod(seeks.back().substr(seeks.back().find("\"to\":") + 5));
    EXPECT_NEAR(to_ms, course.end_ms * session::timelineBarAlong(720, 960, 720), 1.0);
    const WindowImage held = grab(x_, w);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(grab(x_, w).rgb == held.rgb) << "the picture changed while the bar was held";
    EXPECT_TRUE(awaitEvents(trace, "resume", 1, 0).empty()) << "the run went on before the release";
    // Above the timeline, the held picture is the native screen of the moment.
    const auto native = nativePicture(to_ms, {960, 720});
    int differ = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 960; ++x) {
            const std::uint8_t* p = &native[(std::size_t(y) * 960 + x) * 4];
            differ += held.at(x, y) != (std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
        }
    }
    EXPECT_EQ(differ, 0) << "the held picture is not the native screen at " << to_ms << " ms";
    ASSERT_EQ(std::system((xdotool + "mouseup 1 >/dev/null 2>&1").c_str()), 0);
    const auto resumed = awaitEvents(trace, "resume", 1, 3);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(msOf(resumed[0]), msOf(seeks.back())) << "the run did not go on from the moment held";
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

// Where each part starts and ends in a run's trace, as "part_start 13" -> ms.
std::vector<std::pair<std::string, double>> partBoundaries(const std::filesystem::path& trace) {
    std::vector<std::pair<std::string, double>> found;
    for (const auto& line : testing_support::traceLines(trace)) {
        const std::string event = testing_support::eventOf(line);
        if (event != "part_start" && event != "part_end") continue;
        const auto at = line.find("\"part\":") + 7;
        found.emplace_back(event + " " + line.substr(at, line.find(',', at) - at), msOf(line));
    }
    return found;
}

// The greetings ring draws many frames a second; a window that presents
// slowly must not stretch the show: every part starts and ends where the
// course has it.
TEST_F(WindowTest, ThePartsKeepTheLengthsOfTheirCourse) {
    const std::vector<std::string> run{"--until", "31", "WARP", "C"};
    testing_support::TempDir headless;
    std::vector<std::string> args{"--headless", "--trace", "h.jsonl"};
    args.insert(args.end(), run.begin(), run.end());
    ASSERT_EQ(testing_support::runDemo(args, headless.path()).exit_code, 0);
    const auto course = partBoundaries(headless.path() / "h.jsonl");
    ASSERT_EQ(course.size(), 4u);  // part 13 from start to end, part 14 begun and cut

    args = {"--window", "1280x960", "--trace", "t.jsonl"};
    args.insert(args.end(), run.begin(), run.end());
    testing_support::WindowedDemo demo(args, dir_.path(), server_->display());
    ASSERT_EQ(demo.waitForExit(std::chrono::seconds(60)), std::optional<int>(0))
        << testing_support::slurp(dir_.path() / "err.txt");
    const auto shown = partBoundaries(dir_.path() / "t.jsonl");
    ASSERT_EQ(shown.size(), course.size());
    for (std::size_t i = 0; i < course.size(); ++i) {
        EXPECT_EQ(shown[i].first, course[i].first);
        EXPECT_NEAR(shown[i].second, course[i].second, 10.0) << course[i].first;
    }
}

// A way to a moment deep inside a screen that waits for ever (a recipient's
// message) shows its busy mark over the picture at once, and a newer control
// replaces it: Ctrl+Home goes to the start without waiting for the first landing.
TEST_F(WindowTest, AWayToAMomentShowsItIsBusyAndANewerControlReplacesIt) {
    testing_support::WindowedDemo demo({"--trace", "t.jsonl", "--at", "2700", "ZORBO"}, dir_.path(),
                                       server_->display());
    const Window w = waitForWindow(x_, "demo", 10);
    ASSERT_NE(w, 0u) << testing_support::slurp(dir_.path() / "err.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const WindowImage busy = grab(x_, w);
    // The timeline's band at the bottom: the bar and the time, the rest of the picture black.
    EXPECT_GT(countPixels(busy, 0, 690, 960, 720, [](auto c) { return !isBlack(c); }), 500) << "no busy mark";
    EXPECT_TRUE(awaitEvents(dir_.path() / "t.jsonl", "seek", 1, 0).empty()) << "landed already: no way to replace";
    const auto pressed = Clock::now();
    press("ctrl+Home");
    const auto seeks = awaitEvents(dir_.path() / "t.jsonl", "seek", 1, 2);
    ASSERT_EQ(seeks.size(), 1u) << "Ctrl+Home did not replace the way to 45:00";
    EXPECT_EQ(seekTarget(seeks[0]), 0.0);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - pressed).count(), 2.0);
    ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo"));
    EXPECT_EQ(demo.waitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
}

}  // namespace

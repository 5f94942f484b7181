// Ending the program at any moment, in a real window under Xvfb: SIGINT,
// SIGTERM, closing the window and Ctrl+Q during every part, both screens and
// the sign-off screen end it within a second, through the host's own exit
// (music faded, trace closed), with exit code 0 (130 for SIGINT).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/pcx_fixture.h"
#include "support/run_demo.h"
#include "support/x_display.h"

namespace {

using namespace std::chrono_literals;
using testing_support::traceLines;

struct Moment {
    const char* name;
    std::vector<std::string> words;  // --keys where needed, then the show's words
    std::string marker;              // the trace text that shows the moment has come
};

std::ostream& operator<<(std::ostream& out, const Moment& m) { return out << m.name; }

std::string partStart(const std::string& part) { return "\"event\":\"part_start\",\"part\":" + part + ","; }

const Moment kMoments[] = {
    {"OpeningPicture", {}, partStart("0")},
    {"Part1", {"WARP", "1"}, partStart("1")},
    {"Part2", {"WARP", "2"}, partStart("2")},
    {"Part3", {"WARP", "3"}, partStart("3")},
    {"Part4", {"WARP", "4"}, partStart("4")},
    {"Part5", {"WARP", "5"}, partStart("5")},
    {"Part6", {"WARP", "6"}, partStart("6")},
    {"Part7", {"WARP", "7"}, partStart("7")},
    {"Part8", {"WARP", "8"}, partStart("8")},
    {"Part9", {"WARP", "9"}, partStart("9")},
    {"Part10", {"WARP", "A"}, partStart("10")},
    {"Part11", {"WARP", "B"}, partStart("11")},
    // A key ends part 11 early; part 12 has no code of its own.
    {"Part12", {"--keys", "0.3:space", "WARP", "B"}, partStart("12")},
    {"Part13", {"WARP", "C"}, partStart("13")},
    {"Part14", {"WARP", "D"}, partStart("14")},
    {"Part15", {"WARP", "E"}, partStart("15")},
    {"SilentScreen", {"NOSOUND"}, partStart("\"silent\"")},
    {"MessageScreen", {"FIZZBANG"}, partStart("\"message\"")},
    {"SignOffScreen", {"--keys", "0.3:esc", "WARP", "E"}, "\"event\":\"sign_off\""},
};

enum class Way { Sigint, Sigterm, CloseWindow, CtrlQ };

const char* nameOf(Way way) {
    switch (way) {
        case Way::Sigint: return "SIGINT";
        case Way::Sigterm: return "SIGTERM";
        case Way::CloseWindow: return "window close";
        case Way::CtrlQ: break;
    }
    return "Ctrl+Q";
}

bool traceHas(const std::filesystem::path& trace, const std::string& text) {
    for (const auto& line : traceLines(trace)) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

class EndingAtAnyMoment : public ::testing::TestWithParam<Moment> {
  protected:
    static void SetUpTestSuite() { server_ = new testing_support::XvfbServer; }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static testing_support::XvfbServer* server_;
};
testing_support::XvfbServer* EndingAtAnyMoment::server_ = nullptr;

TEST_P(EndingAtAnyMoment, EndsWithinASecond) {
    if (server_->display().empty()) GTEST_SKIP() << "Xvfb is not available";
    const Moment& moment = GetParam();
    for (Way way : {Way::Sigint, Way::Sigterm, Way::CloseWindow, Way::CtrlQ}) {
        SCOPED_TRACE(nameOf(way));
        testing_support::TempDir dir;
        std::vector<std::string> args = {"--window", "640x480", "--trace", "t.jsonl"};
        args.insert(args.end(), moment.words.begin(), moment.words.end());
        testing_support::WindowedDemo demo(args, dir.path(), server_->display());
        const auto trace = dir.path() / "t.jsonl";
        const auto give_up = std::chrono::steady_clock::now() + 60s;
        while (!traceHas(trace, moment.marker) && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_TRUE(traceHas(trace, moment.marker)) << "the moment never came";
        std::this_thread::sleep_for(400ms);  // well inside it
        ASSERT_FALSE(demo.waitForExit(0ms)) << "ended before it was stopped";

        const auto stopped_at = std::chrono::steady_clock::now();
        switch (way) {
            case Way::Sigint: ::kill(demo.pid(), SIGINT); break;
            case Way::Sigterm: ::kill(demo.pid(), SIGTERM); break;
            case Way::CloseWindow: ASSERT_TRUE(testing_support::closeWindow(server_->display(), "demo")); break;
            case Way::CtrlQ: testing_support::typeInWindow(server_->display(), "demo", "ctrl+q"); break;
        }
        const auto exit_code = demo.waitForExit(3s);
        const auto took = std::chrono::steady_clock::now() - stopped_at;
        ASSERT_TRUE(exit_code) << "still running 3 s after it was stopped";
        EXPECT_LT(took, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        const std::string err = testing_support::slurp(dir.path() / "err.txt");
        EXPECT_EQ(*exit_code, way == Way::Sigint ? 130 : 0) << err;
        EXPECT_EQ(err.find("no audio device"), std::string::npos) << "the music did not play: " << err;
        // The show itself was stopped; the sign-off screen's wait is the host's.
        const auto lines = traceLines(trace);
        ASSERT_FALSE(lines.empty());
        if (moment.marker.find("sign_off") == std::string::npos) {
            const bool by_signal = way == Way::Sigint || way == Way::Sigterm;
            const std::string stopped = std::string("\"event\":\"stopped\",\"reason\":\"") +
                                        (by_signal ? "signal" : "window") + "\"";
            EXPECT_NE(lines.back().find(stopped), std::string::npos) << lines.back();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPart, EndingAtAnyMoment, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

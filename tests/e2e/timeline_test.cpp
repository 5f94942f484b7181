// The run's timeline from the command line: --at lands exactly where the run
// from its start would be, and --loop starts the show again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::eventOf;
using testing_support::msOf;
using testing_support::runDemo;
using testing_support::TempDir;
using testing_support::traceLines;

struct PartStart {
    std::string part;
    double ms;
};

// Where each part of a command line's course starts, from a headless run's
// trace, and last where the run ends.
std::vector<PartStart> partStarts(const std::vector<std::string>& tail) {
    TempDir dir;
    std::vector<std::string> args{"--headless", "--until", "300", "--trace", "t.jsonl"};
    args.insert(args.end(), tail.begin(), tail.end());
    EXPECT_EQ(runDemo(args, dir.path()).exit_code, 0);
    std::vector<PartStart> starts;
    const auto lines = traceLines(dir.path() / "t.jsonl");
    for (const auto& line : lines) {
        if (eventOf(line) != "part_start") continue;
        const auto at = line.find("\"part\":") + 7;
        starts.push_back({line.substr(at, line.find(',', at) - at), msOf(line)});
    }
    if (!lines.empty()) starts.push_back({"end", msOf(lines.back())});
    return starts;
}

struct Course {
    const char* what;
    std::vector<std::string> tail;
};

class SeekEqualsContinuous : public testing::TestWithParam<Course> {};

// In every part of the course, a moment 40 % into it: the run started there
// with --at ends on the same last screen, byte for byte, and writes the same
// trace from that moment on as the run from the start.
TEST_P(SeekEqualsContinuous, InEveryPart) {
    const Course& course = GetParam();
    const auto starts = partStarts(course.tail);
    ASSERT_GE(starts.size(), 2u);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const double at_ms = starts[i].ms + 0.4 * (starts[i + 1].ms - starts[i].ms);
        const std::string at = std::to_string(at_ms / 1000), until = std::to_string(at_ms / 1000 + 1.5);
        TempDir dir;
        for (const bool seek : {false, true}) {
            std::vector<std::string> args{"--headless", "--until", until, "--final", seek ? "seek.png" : "run.png",
                                          "--trace", seek ? "seek.jsonl" : "run.jsonl"};
            if (seek) args.insert(args.end(), {"--at", at});
            args.insert(args.end(), course.tail.begin(), course.tail.end());
            const auto run = runDemo(args, dir.path());
            ASSERT_EQ(run.exit_code, 0) << run.err;
        }
        const std::string png = testing_support::slurp(dir.path() / "run.png");
        ASSERT_FALSE(png.empty());
        EXPECT_TRUE(png == testing_support::slurp(dir.path() / "seek.png")) << "part " << starts[i].part << " at " << at;

        std::vector<std::string> from_start, seeked;
        for (const auto& line : traceLines(dir.path() / "run.jsonl")) {
            if (msOf(line) >= at_ms) from_start.push_back(line);
        }
        for (const auto& line : traceLines(dir.path() / "seek.jsonl")) {
            if (eventOf(line) != "seek") seeked.push_back(line);
        }
        EXPECT_EQ(seeked, from_start) << "part " << starts[i].part << " at " << at;
        const auto seek_lines = traceLines(dir.path() / "seek.jsonl");
        EXPECT_EQ(std::count_if(seek_lines.begin(), seek_lines.end(), [](auto& l) { return eventOf(l) == "seek"; }), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, SeekEqualsContinuous,
                         testing::Values(Course{"FullShow", {}}, Course{"FromTheClosingRoll", {"WARP", "E"}},
                                         Course{"FromPartSix", {"WARP", "6"}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Timeline, AtTakesMinutesAndSecondsAndRefusesWhatItCannotReach) {
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        const char* message;  // part of the one line on standard error
    };
    const Case cases[] = {
        {{"--at", "1:5"}, 2, "--at: expected seconds or m:ss"},
        {{"--at", "-3"}, 2, "--at: expected seconds or m:ss"},
        {{"--at", "20", "--until", "10"}, 2, "--at must come before --until"},
        {{"--at", "9:00"}, 2, "the run ends at 4:"},
        {{"--loop", "--record", "x.mp4"}, 2, "--loop"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = runDemo(args, dir.path());
        EXPECT_EQ(run.exit_code, c.exit_code) << c.args[1];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // 1:05 is 65 s: the run lands there, and at a decimal moment exactly there.
    for (const auto& [at, to] : {std::pair{"1:05", "65000.000000000"}, std::pair{"1.005", "1005.000000000"},
                                 std::pair{"0:02.0000000000005", "2000.000000001"}}) {
        TempDir dir;
        const auto run = runDemo({"--headless", "--at", at, "--until", "66", "--trace", "t.jsonl"}, dir.path());
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const auto lines = traceLines(dir.path() / "t.jsonl");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(eventOf(lines.front()), "seek");
        EXPECT_NE(lines.front().find(std::string("\"to\":") + to + "}"), std::string::npos) << lines.front();
        EXPECT_GE(msOf(lines.front()), std::stod(to)) << at;  // it lands at the first sync point at or after it
    }
}

// Frame N is the screen at N / 70 s, and --until S stops at the first sync
// point at or after S: at S = N / 70 the last screen is frame N of the same
// run's frames. The moments include some that fall just after a whole
// millisecond and a sync point.
TEST(Timeline, UntilAFramesMomentEndsOnThatFrame) {
    for (const long long n : {700LL, 7000LL, 10967LL, 12680LL, 14000LL, 15400LL, 18230LL}) {
        // n / 70 s rounded up to a whole picosecond, written exactly.
        const long long ps = (n * 1'000'000'000'000LL + 69) / 70;
        const auto seconds = [](long long p) {
            char text[40];
            std::snprintf(text, sizeof text, "%lld.%012lld", p / 1'000'000'000'000LL, p % 1'000'000'000'000LL);
            return std::string(text);
        };
        TempDir dir;
        const auto run = runDemo({"--headless", "--at", seconds(ps - 50'000'000'000LL), "--until", seconds(ps),
                                  "--frames", "frames", "--final", "final.png"},
                                 dir.path());
        ASSERT_EQ(run.exit_code, 0) << run.err;
        char frame[32];
        std::snprintf(frame, sizeof frame, "frame%06lld.png", n);
        const auto path = dir.path() / "frames" / frame;
        ASSERT_TRUE(std::filesystem::exists(path)) << "frame " << n << " missing at --until " << seconds(ps);
        EXPECT_TRUE(testing_support::slurp(path) == testing_support::slurp(dir.path() / "final.png")) << "frame " << n;
    }
}

TEST(Timeline, LoopRunsTheShowAgainFromItsStart) {
    TempDir dir;
    const auto run = runDemo({"--headless", "--loop", "--until", "600", "--trace", "t.jsonl"}, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // Each pass writes the same events at the same machine times, a "loop" between them.
    std::vector<std::vector<std::string>> passes(1);
    for (const auto& line : traceLines(dir.path() / "t.jsonl")) {
        if (eventOf(line) == "loop") passes.emplace_back();
        else passes.back().push_back(line);
    }
    ASSERT_EQ(passes.size(), 3u);  // 600 s: two whole passes and the start of a third
    EXPECT_EQ(std::count_if(passes[0].begin(), passes[0].end(), [](auto& l) { return eventOf(l) == "part_start"; }),
              15);
    EXPECT_EQ(eventOf(passes[0].back()), "quit");
    EXPECT_EQ(passes[1], passes[0]);
    ASSERT_FALSE(passes[2].empty());
    EXPECT_EQ(passes[2].front(), passes[0].front());
}

// --until counts every pass: in the second pass it stops at the first sync
// point after its moment, even inside a wait that the simulation passes in
// one stretch (the opening picture's hold).
TEST(Timeline, UntilStopsOnTimeInALaterPass) {
    TempDir dir;
    ASSERT_EQ(runDemo({"--headless", "--trace", "one.jsonl"}, dir.path()).exit_code, 0);
    const double pass_ms = msOf(traceLines(dir.path() / "one.jsonl").back());
    const double until_ms = std::floor(pass_ms) + 2500;
    const auto run = runDemo({"--headless", "--loop", "--until", std::to_string(until_ms / 1000), "--trace", "t.jsonl"},
                             dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto lines = traceLines(dir.path() / "t.jsonl");
    ASSERT_EQ(eventOf(lines.back()), "until");
    const double expected_ms = until_ms - pass_ms;
    EXPECT_GE(msOf(lines.back()), expected_ms);
    EXPECT_LT(msOf(lines.back()), expected_ms + 0.01);  // the hold's reads are microseconds apart
}

}  // namespace

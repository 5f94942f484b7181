// The course's arithmetic: moments as written, where part skips go, the bar's
// clicks, and the course carried between processes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/background_course.h"
#include "host/course/course.h"
#include "host/course/moment.h"
#include "host/course/timeline_bar.h"

namespace {

TEST(Moment, SecondsOrMinutesAndSecondsExactlyInPicoseconds) {
    constexpr std::int64_t s = host::kPsPerSecond;
    struct Case {
        const char* text;
        std::optional<std::int64_t> ps;
    };
    const Case cases[] = {
        {"0", 0},         {"120", 120 * s},  {"12.5", 12 * s + s / 2}, {"2:05", 125 * s}, {"0:59.5", 59 * s + s / 2},
        {"4:00", 240 * s}, {"10:30", 630 * s}, {"", std::nullopt},     {"-1", std::nullopt},
        {"1:5", std::nullopt},  // seconds take two digits
        {"1:60", std::nullopt}, {"1.5:00", std::nullopt}, {"1:2.5", std::nullopt}, {"abc", std::nullopt},
        {"2:", std::nullopt},   {"1e9", std::nullopt},
        // Decimals that no binary fraction holds, exactly; below a picosecond, up to the next one.
        {"1.005", 1'005'000'000'000}, {"156.671", 156'671'000'000'000}, {"0.000000000001", 1},
        {"0.0000000000001", 1}, {"3.0000000000000000001", 3 * s + 1}, {"2.5e1", 25 * s}, {"125e-3", s / 8},
        {".5", s / 2}, {"5.", 5 * s}, {"1e6", 1'000'000 * s}, {"1000000.000000000001", std::nullopt},
        {"1e", std::nullopt}, {"1e+", std::nullopt}, {".", std::nullopt}, {"1..2", std::nullopt},
        {"+1", std::nullopt}, {"1 ", std::nullopt}, {"0e99999999999", 0}, {"1e99999999999", std::nullopt},
        {"16666:40", 1'000'000 * s}, {"16666:40.1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(host::parseMomentPs(c.text), c.ps) << c.text;
    EXPECT_EQ(host::formatMoment(125'900), "2:05");
    EXPECT_EQ(host::formatMoment(0), "0:00");
    EXPECT_EQ(host::formatExactMs(1'005'000'000'001), "1005.000000001");
}

// Frame n is the first sync point at or after n / fps seconds, exactly.
TEST(Moment, FramesAtTheirExactMoments) {
    struct Case {
        std::uint64_t n;
        int fps;
        std::int64_t ps;
    };
    for (const Case& c : {Case{0, 70, 0}, Case{1, 70, 14'285'714'286}, Case{70, 70, host::kPsPerSecond},
                          Case{10967, 70, 156'671'428'571'429}, Case{18230, 70, 260'428'571'428'572},
                          Case{7, 3, 2'333'333'333'334}, Case{240 * 86'400, 240, 86'400 * host::kPsPerSecond}}) {
        EXPECT_EQ(host::frameMomentPs(c.n, c.fps), c.ps) << c.n << " at " << c.fps;
        EXPECT_EQ(host::firstFrameAtOrAfter(c.ps, c.fps), c.n) << c.n << " at " << c.fps;
        if (c.n > 0) {
            EXPECT_EQ(host::firstFrameAtOrAfter(c.ps - 1, c.fps), c.n) << c.n << " at " << c.fps;
        }
        EXPECT_EQ(host::firstFrameAtOrAfter(c.ps + 1, c.fps), c.n + 1) << c.n << " at " << c.fps;
    }
}

host::Course threeParts() {
    return {{{0, "opening picture", 0}, {1, "rosettes", 6000}, {2, "panel", 51000}}, 60000, true};
}

TEST(Course, PartSkipsGoToBoundariesWithTwoSecondsOfGrace) {
    const host::Course course = threeParts();
    struct Case {
        double now_ms;
        std::optional<double> next;
        double this_part;
    };
    const Case cases[] = {
        {0, 6000, 0},           // at the very start
        {3000, 6000, 0},        // early in the first part: there is none before it
        {6000, 51000, 0},       // at a part's start: the one before
        {7999, 51000, 0},       // within 2 s of it
        {8000, 51000, 6000},    // 2 s in: this part's start
        {50999, 51000, 6000},
        {55000, std::nullopt, 51000},  // in the last part there is no next one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::nextPartStart(course, c.now_ms), c.next) << c.now_ms;
        EXPECT_EQ(host::partStartBefore(course, c.now_ms), c.this_part) << c.now_ms;
    }
    ASSERT_NE(host::markAt(course, 52000), nullptr);
    EXPECT_EQ(host::markAt(course, 52000)->name, "panel");
}

TEST(Course, TravelsBetweenProcessesAsText) {
    const host::Course course = threeParts();
    const auto back = host::courseFromText(host::courseToText(course));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->marks.size(), 3u);
    EXPECT_EQ(back->marks[1].name, "rosettes");
    EXPECT_EQ(back->marks[2].start_ms, 51000);
    EXPECT_EQ(back->end_ms, 60000);
    EXPECT_TRUE(back->ends);
    // A child that died halfway wrote no end line: no course.
    const std::string text = host::courseToText(course);
    EXPECT_FALSE(host::courseFromText(text.substr(0, text.find("end"))).has_value());
}

TEST(TimelineBar, ClicksOnTheBarAreFractionsOfItAndElsewhereNothing) {
    constexpr int w = 960, h = 720;
    ASSERT_TRUE(host::timelineBarFraction(w / 2, h - 10, w, h).has_value());
    EXPECT_NEAR(*host::timelineBarFraction(w / 2, h - 10, w, h), 0.5, 0.01);
    EXPECT_EQ(host::timelineBarFraction(0, h - 10, w, h), std::optional<double>(0.0));
    EXPECT_EQ(host::timelineBarFraction(w - 1, h - 10, w, h), std::optional<double>(1.0));
    EXPECT_FALSE(host::timelineBarFraction(w / 2, h / 2, w, h).has_value());
}

TEST(TimelineBar, DrawsOnlyAlongTheBottomAndShowsHowFarTheRunIs) {
    constexpr int w = 320, h = 240;
    std::vector<std::uint8_t> picture(std::size_t(w) * h * 4, 200);
    const auto before = picture;
    const host::Course course = threeParts();
    host::drawTimelineBar(picture.data(), w * 4, w, h, &course, host::BarState{30000});
    int first_changed_row = h;
    for (int y = h - 1; y >= 0; --y) {
        if (!std::equal(picture.begin() + y * w * 4, picture.begin() + (y + 1) * w * 4, before.begin() + y * w * 4)) {
            first_changed_row = y;
        }
    }
    EXPECT_GT(first_changed_row, h * 3 / 4);
    // Half the run is over: the bar's played colour reaches about half way.
    auto red = [&](int x, int y) { return picture[(std::size_t(y) * w + x) * 4 + 2]; };
    const int bar_y = h - 7;
    EXPECT_EQ(red(w / 4, bar_y), 240);
    EXPECT_EQ(red(w * 3 / 4, bar_y), 90);
}

// A screen that waits for ever says so: the time played and no end, and the
// bar is what has been played.
TEST(TimelineBar, SaysWhereTheRunIsAndWhetherItEnds) {
    const host::Course ends = threeParts();
    const host::Course endless{{{-1, "message", 0}}, host::kLongestCourseMs, false};
    struct Case {
        const host::Course* course;
        host::BarState state;
        const char* label;
        double span_ms;
    };
    const Case cases[] = {
        {&ends, {52000}, "0:52 / 1:00  panel", 60000},
        {&ends, {7000, false, true, true}, "0:07 / 1:00  rosettes  (paused)  (loop)", 60000},
        {&endless, {125000}, "2:05 / no end  message", 125000},
        {nullptr, {2700000, true}, "45:00", 0},  // on the way there, the course not mapped yet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::timelineLabel(c.course, c.state), c.label);
        if (c.course) EXPECT_EQ(host::barSpanMs(*c.course, c.state.now_ms), c.span_ms) << c.label;
    }
}

}  // namespace

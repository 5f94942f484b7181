// The course's arithmetic: moments as written, where part skips go, the bar's
// clicks and what the timeline says.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "driver/part_table.h"
#include "session/course/course.h"
#include "session/course/moment.h"
#include "session/course/timeline_bar.h"

namespace {

TEST(Moment, SecondsOrMinutesAndSecondsExactlyInPicoseconds) {
    constexpr std::int64_t s = session::kPsPerSecond;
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
    for (const Case& c : cases) EXPECT_EQ(session::parseMomentPs(c.text), c.ps) << c.text;
    EXPECT_EQ(session::formatMoment(125'900), "2:05");
    EXPECT_EQ(session::formatMoment(0), "0:00");
    EXPECT_EQ(session::formatExactMs(1'005'000'000'001), "1005.000000001");
}

// Frame n is the first sync point at or after n / fps seconds, exactly.
TEST(Moment, FramesAtTheirExactMoments) {
    struct Case {
        std::uint64_t n;
        int fps;
        std::int64_t ps;
    };
    for (const Case& c : {Case{0, 70, 0}, Case{1, 70, 14'285'714'286}, Case{70, 70, session::kPsPerSecond},
                          Case{10967, 70, 156'671'428'571'429}, Case{18230, 70, 260'428'571'428'572},
                          Case{7, 3, 2'333'333'333'334}, Case{240 * 86'400, 240, 86'400 * session::kPsPerSecond}}) {
        EXPECT_EQ(session::frameMomentPs(c.n, c.fps), c.ps) << c.n << " at " << c.fps;
        EXPECT_EQ(session::firstFrameAtOrAfter(c.ps, c.fps), c.n) << c.n << " at " << c.fps;
        if (c.n > 0) {
            EXPECT_EQ(session::firstFrameAtOrAfter(c.ps - 1, c.fps), c.n) << c.n << " at " << c.fps;
        }
        EXPECT_EQ(session::firstFrameAtOrAfter(c.ps + 1, c.fps), c.n + 1) << c.n << " at " << c.fps;
    }
}

session::Course threeParts() {
    return {
        {{0, "opening picture", 0}, {1, "rosettes", 6000}, {2, "panel", 51000}}, 60000, true, {}};
}

TEST(Course, PartSkipsGoToBoundariesWithTwoSecondsOfGrace) {
    const session::Course course = threeParts();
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
        EXPECT_EQ(session::nextPartStart(course, c.now_ms), c.next) << c.now_ms;
        EXPECT_EQ(session::partStartBefore(course, c.now_ms), c.this_part) << c.now_ms;
    }
    ASSERT_NE(session::markAt(course, 52000), nullptr);
    EXPECT_EQ(session::markAt(course, 52000)->name, "panel");
}

TEST(TimelineBar, ClicksOnTheBarAreFractionsOfItAndElsewhereNothing) {
    constexpr int w = 960, h = 720;
    ASSERT_TRUE(session::timelineBarFraction(w / 2, h - 10, w, h).has_value());
    EXPECT_NEAR(*session::timelineBarFraction(w / 2, h - 10, w, h), 0.5, 0.01);
    EXPECT_EQ(session::timelineBarFraction(0, h - 10, w, h), std::optional<double>(0.0));
    EXPECT_EQ(session::timelineBarFraction(w - 1, h - 10, w, h), std::optional<double>(1.0));
    EXPECT_FALSE(session::timelineBarFraction(w / 2, h / 2, w, h).has_value());
}

TEST(TimelineBar, DrawsOnlyAlongTheBottomAndShowsHowFarTheRunIs) {
    constexpr int w = 320, h = 240;
    std::vector<std::uint8_t> picture(std::size_t(w) * h * 4, 200);
    const auto before = picture;
    const session::Course course = threeParts();
    session::drawTimelineBar(picture.data(), w * 4, w, h, &course, session::BarState{30000});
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
    // Played in amber, ahead in grey, each in one of its two shades.
    EXPECT_GE(red(w / 4, bar_y), 200);
    EXPECT_LE(red(w * 3 / 4, bar_y), 130);
}

TEST(TimelineBar, AsEasyToHitInASmallWindowAndPartsCloseTogetherStayApart) {
    // The full show's parts 2 and 3 are 1.57 s apart on a 261 s course.
    const session::Course course{
        {{0, "opening picture", 0}, {2, "tipping", 51135.566}, {3, "credits", 52708.135}},
        261335.587,
        true,
        {}};
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{640, 480}, Case{960, 720}, Case{1280, 960}, Case{320, 240}}) {
        // The band that takes clicks, from the bottom up.
        int band = 0;
        while (session::timelineBarFraction(c.w / 2, c.h - 1 - band, c.w, c.h)) ++band;
        EXPECT_GE(band, 24) << c.w << "x" << c.h;
        // Along the bar's middle row: a tick, then bar, then the next tick.
        std::vector<std::uint8_t> picture(std::size_t(c.w) * c.h * 4, 0);
        session::drawTimelineBar(picture.data(), c.w * 4, c.w, c.h, &course, session::BarState{0});
        int bar_y = c.h - 1;
        while (picture[(std::size_t(bar_y) * c.w + c.w / 2) * 4 + 2] == 0)
            --bar_y;  // the bar's lowest row
        std::vector<int> tick_columns;
        for (int x = 0; x < c.w; ++x) {
            const std::uint8_t* p = &picture[(std::size_t(bar_y) * c.w + x) * 4];
            if (p[0] == 255 && p[1] == 255 && p[2] == 255 &&
                (tick_columns.empty() || tick_columns.back() != x - 1)) {
                tick_columns.push_back(x);
            }
        }
        EXPECT_EQ(tick_columns.size(), 2u) << c.w << "x" << c.h << ": ticks run together";
    }
}

TEST(TimelineBar, UnderThePointerThePreviewOfThatMomentAndItsPart) {
    constexpr int w = 640, h = 480;
    session::Course course = threeParts();
    // Sixty previews, each of one colour: red for the second 30.
    for (int s = 0; s < 60; ++s) {
        session::RgbaFrame screen{4, 4,
                               std::vector<std::uint32_t>(16, s == 30 ? 0xFF0000FFu : 0xFF00FF00u)};
        course.previews.add(screen);
    }
    ASSERT_EQ(course.previews.count(), 60u);
    EXPECT_EQ(course.previews.at(30'500)[0], 0xFF0000FFu);
    EXPECT_EQ(course.previews.at(1e9)[0], 0xFF00FF00u) << "past the end: the last one";
    std::vector<std::uint8_t> picture(std::size_t(w) * h * 4, 0);
    session::drawTimelineBar(picture.data(), w * 4, w, h, &course, session::BarState{0}, 0.51);
    // Red only in the preview, above the bar's middle.
    int red = 0, red_x0 = w, red_x1 = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &picture[(std::size_t(y) * w + x) * 4];
            if (p[2] == 255 && p[1] == 0 && p[0] == 0)
                ++red, red_x0 = std::min(red_x0, x), red_x1 = std::max(red_x1, x);
        }
    }
    EXPECT_EQ(red, 4 * session::CoursePreviews::kPixels) << "each preview pixel 2 x 2 at this size";
    EXPECT_LT(red_x0, w / 2);
    EXPECT_GT(red_x1, w / 2);
}

// In the least window a long part name is cut, with "...", inside the picture:
// no text runs off its right edge, neither the bar's nor the preview's.
TEST(TimelineBar, LongNamesStayInsideTheLeastWindow) {
    constexpr int w = 320, h = 200;
    const session::Course course{
        {{0, "opening picture", 0}, {10, "diagonal mosaic and brightness meter, and more", 10000}}, 60000, true, {}};
    for (const double pointer : {0.05, 0.5, 0.98}) {
        std::vector<std::uint8_t> picture(std::size_t(w) * h * 4, 0);
        session::drawTimelineBar(picture.data(), w * 4, w, h, &course, session::BarState{30000}, pointer);
        // Above the bar, whose ticks and pointer are white too.
        for (int y = 0; y < h - 12; ++y) {
            for (int x = w - 2; x < w; ++x) {
                const std::uint8_t* p = &picture[(std::size_t(y) * w + x) * 4];
                EXPECT_FALSE(p[0] == 255 && p[1] == 255 && p[2] == 255)
                    << "text at (" << x << ", " << y << ") with the pointer at " << pointer;
            }
        }
    }
}

TEST(TimelineBar, TheWindowTitleNamesThePartAndTheSecond) {
    const session::Course course = threeParts();
    EXPECT_EQ(session::windowTitle(&course, 52'900), "demo - 2 panel - 0:52");
    EXPECT_EQ(session::windowTitle(&course, 1'000), "demo - opening picture - 0:01");
    EXPECT_EQ(session::windowTitle(nullptr, 3'500), "demo - 0:03");
}

// A screen that waits for ever says so: the time played and no end, and the
// bar is what has been played.
TEST(TimelineBar, SaysWhereTheRunIsAndWhetherItEnds) {
    const session::Course ends = threeParts();
    const session::Course endless{{{-1, "message", 0}}, session::kLongestCourseMs, false, {}};
    struct Case {
        const session::Course* course;
        session::BarState state;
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
        EXPECT_EQ(session::timelineLabel(c.course, c.state), c.label);
        if (c.course) {
            EXPECT_EQ(session::barSpanMs(*c.course, c.state.now_ms), c.span_ms) << c.label;
        }
    }
}

}  // namespace

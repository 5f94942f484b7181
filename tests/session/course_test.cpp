// The course's arithmetic: moments as written, where part skips go, the bar's
// clicks, and the course carried between processes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "driver/part_table.h"
#include "host/background_course.h"
#include "session/course/course.h"
#include "session/course/moment.h"
#include "session/course/timeline_bar.h"
#include "host/overlay_lists.h"
#include "session/controls.h"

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

TEST(Course, TravelsBetweenProcessesAsText) {
    const session::Course course = threeParts();
    const auto back = host::courseFromText(host::courseToText(course));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->marks.size(), 3u);
    EXPECT_EQ(back->marks[1].name, "rosettes");
    EXPECT_EQ(back->marks[2].start_ms, 51000);
    EXPECT_EQ(back->end_ms, 60000);
    EXPECT_TRUE(back->ends);
    // The previews after it, byte for byte, and only once they are all there.
    session::CoursePreviews previews;
    previews.pixels.assign(2 * session::CoursePreviews::kPixels, 0x0A0D0A0Du);  // newlines and all
    previews.pixels[5] = 0xFF102030u;
    const std::string both = host::courseToText(course) + host::previewsToText(previews);
    std::size_t used = 0;
    ASSERT_TRUE(host::courseFromText(both, &used).has_value());
    const std::string_view rest = std::string_view(both).substr(used);
    ASSERT_TRUE(host::previewsFromText(rest).has_value());
    EXPECT_EQ(host::previewsFromText(rest)->pixels, previews.pixels);
    EXPECT_FALSE(host::previewsFromText(rest.substr(0, rest.size() - 1)).has_value());
    EXPECT_FALSE(host::previewsFromText("previews 99999999999999999999\n").has_value());
    // A child that died halfway wrote no end line: no course.
    const std::string text = host::courseToText(course);
    EXPECT_FALSE(host::courseFromText(text.substr(0, text.find("end"))).has_value());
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
    const session::Course endless{{{-1, "message", 0}}, session::kLongestCourseMs, false};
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
        if (c.course) EXPECT_EQ(session::barSpanMs(*c.course, c.state.now_ms), c.span_ms) << c.label;
    }
}

}  // namespace

namespace {

// The show's own parts, named as the course names them, 17 s apart.
session::Course showCourse() {
    session::Course course{{{0, "opening picture", 0}}, 0, true, {}};
    for (const ShowPart& p : showParts()) {
        course.marks.push_back({p.number, std::string(p.description.substr(0, p.description.find(','))),
                                p.number * 17000.0});
    }
    course.end_ms = 17000.0 * double(course.marks.size());
    return course;
}

// Each of its rows, whatever the scroll, by the row's number in the list.
std::map<int, host::ListView::Line> everyRow(const std::function<host::ListView(int)>& view_at) {
    std::map<int, host::ListView::Line> rows;
    const int last = view_at(0).max_scroll;
    for (int scroll = 0; scroll <= last; ++scroll) {
        const host::ListView v = view_at(scroll);
        for (std::size_t i = 1; i < v.lines.size(); ++i) rows.emplace(scroll + int(i) - 1, v.lines[i]);
    }
    return rows;
}

std::string words(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ' || (!out.empty() && out.back() != ' ')) out += text[i];
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// At every size of picture the window allows, the lists keep inside the
// picture, every glyph inside their panel; what does not fit scrolls, and
// scrolled through, every entry shows whole. From 640 x 480 on, all of it shows at once.
TEST(OverlayLists, TheKeysAndThePartsFitInsideEveryPicture) {
    const session::Course course = showCourse();
    struct Size {
        int w, h;
    };
    // The window's least (its picture 266 x 198) and 4:3 pictures up from there.
    const Size sizes[] = {{266, 198}, {320, 240}, {400, 300}, {512, 384}, {640, 480}, {960, 720}, {1920, 1440}};
    for (const auto& [w, h] : sizes) {
        for (const bool keys : {true, false}) {
            const std::string what = std::to_string(w) + "x" + std::to_string(h) + (keys ? " keys" : " parts");
            auto view_at = [&](int scroll) {
                return keys ? host::keyListView(w, h, scroll) : host::partListView(w, h, course, scroll);
            };
            const host::ListView top = view_at(0);
            EXPECT_TRUE(top.x0 > 0 && top.y0 > 0 && top.x1 < w && top.y1 < h) << what;
            if (w >= 640) {
                EXPECT_EQ(top.max_scroll, 0) << what;
            }
            if (w >= 960) {
                EXPECT_GE(top.unit, 2) << what << ": the font grows with the picture";
            }
            EXPECT_EQ(view_at(top.max_scroll + 5).scroll, top.max_scroll) << what;
            const int cell = 8 * top.unit;
            for (int scroll = 0; scroll <= top.max_scroll; ++scroll) {
                const host::ListView v = view_at(scroll);
                for (const host::ListView::Line& line : v.lines) {
                    // The glyphs and their shadow, a font pixel right and down.
                    EXPECT_TRUE(line.x >= v.x0 && line.y >= v.y0 &&
                                line.x + cell * int(line.text.size()) + v.unit <= v.x1 &&
                                line.y + cell + v.unit <= v.y1)
                        << what << " scrolled " << scroll << ": '" << line.text << "' leaves the panel";
                }
                // Drawn, nothing changes outside the panel.
                std::vector<std::uint8_t> picture(std::size_t(w) * h * 4, 200);
                host::drawList(picture.data(), w * 4, w, h, v, 0, 1);
                std::size_t outside = 0, inside = 0;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const bool changed = picture[(std::size_t(y) * w + x) * 4] != 200;
                        const bool in = x >= v.x0 && x < v.x1 && y >= v.y0 && y < v.y1;
                        (in ? inside : outside) += changed;
                    }
                }
                EXPECT_EQ(outside, 0u) << what << " scrolled " << scroll;
                EXPECT_GT(inside, 0u) << what << ": nothing drawn";
            }
            // Scrolled through, each entry's rows give it whole.
            std::map<std::size_t, std::string> shown;
            for (const auto& [row, line] : everyRow(view_at)) {
                if (line.entry) shown[*line.entry] += " " + line.text;
            }
            if (keys) {
                const auto help = session::keyHelp();
                ASSERT_EQ(shown.size(), help.size()) << what;
                for (std::size_t i = 0; i < help.size(); ++i)
                    EXPECT_EQ(words(shown[i]), words(help[i].keys + " " + std::string(help[i].what))) << what;
            } else {
                ASSERT_EQ(shown.size(), course.marks.size()) << what;
                for (std::size_t i = 0; i < course.marks.size(); ++i) {
                    EXPECT_NE(shown[i].find(session::formatMoment(course.marks[i].start_ms)), std::string::npos) << what;
                    EXPECT_TRUE(words(shown[i]).ends_with(course.marks[i].name)) << what << ": " << shown[i];
                }
            }
        }
    }
}

// Below the least window (where no window manager keeps to it), the lists are
// cut, but drawn within the picture all the same.
TEST(OverlayLists, BelowTheLeastWindowTheyStayInThePicture) {
    const session::Course course = showCourse();
    for (const auto& [w, h] : {std::pair{16, 16}, std::pair{3, 2}, std::pair{120, 90}, std::pair{1000, 40}}) {
        for (const bool keys : {true, false}) {
            const host::ListView v = keys ? host::keyListView(w, h, 3) : host::partListView(w, h, course, 3);
            EXPECT_TRUE(v.x0 >= 0 && v.y0 >= 0 && v.x1 <= w && v.y1 <= h) << w << "x" << h;
            std::vector<std::uint8_t> picture(std::size_t(w) * h * 4, 200);
            host::drawList(picture.data(), w * 4, w, h, v, 0, 1);
            for (const host::ListView::Line& line : v.lines) {
                if (line.entry) {
                    EXPECT_LT(*line.entry, keys ? session::keyHelp().size() : course.marks.size());
                }
            }
        }
    }
}

// A click goes to the part drawn under it, however far the list is scrolled;
// the wheel past the end scrolls back from the end at once. The list opens
// where it shows the part playing.
TEST(OverlayLists, AClickFindsThePartOfTheScrolledList) {
    const session::Course course = showCourse();
    const int w = 266, h = 198;
    std::vector<std::uint8_t> picture(std::size_t(w) * h * 4, 0);
    host::OverlayLists lists;
    double now_ms = 0;
    auto first_part_shown = [&] {
        lists.draw(picture.data(), w * 4, w, h, false, &course, now_ms, std::nullopt);
        for (int y = 0; y < h; ++y) {
            if (const auto part = lists.partAt(w / 2, y)) return *part;
        }
        return std::size_t(99);
    };
    const int end = host::partListView(w, h, course, 0).max_scroll;
    ASSERT_GT(end, 0) << "the parts fit: nothing to scroll";
    EXPECT_EQ(first_part_shown(), 0u);
    lists.scroll(100);
    const std::size_t at_end = first_part_shown();
    EXPECT_GT(at_end, 0u);
    lists.scroll(-3);
    EXPECT_LT(first_part_shown(), at_end);
    // Shut and opened again, the list starts at its top; opened in the last
    // part, it shows that part, and a click on its row finds it.
    auto shut = [&] {
        lists.draw(picture.data(), w * 4, w, h, false, nullptr, 0, std::nullopt);
        EXPECT_EQ(lists.partAt(w / 2, h / 2), std::nullopt);
    };
    shut();
    EXPECT_EQ(first_part_shown(), 0u);
    shut();
    now_ms = course.marks.back().start_ms;
    EXPECT_GT(first_part_shown(), 0u);
    bool last_shown = false;
    for (int y = 0; y < h; ++y) last_shown |= lists.partAt(w / 2, y) == course.marks.size() - 1;
    EXPECT_TRUE(last_shown);
}

}  // namespace

// The window's lists of host keys and of parts: laid out to fit every picture
// the window allows, scrolled where they do not, and a click finding its part.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "driver/part_table.h"
#include "host/overlay_lists.h"
#include "session/controls.h"
#include "session/course/course.h"
#include "session/course/moment.h"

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

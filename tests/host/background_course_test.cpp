// The course the background child maps, carried to the window's process as text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/background_course.h"
#include "session/course/course.h"

namespace {

TEST(BackgroundCourse, TheCourseTravelsBetweenProcessesAsText) {
    const session::Course course{
        {{0, "opening picture", 0}, {1, "rosettes", 6000}, {2, "panel", 51000}}, 60000, true, {}};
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

}  // namespace

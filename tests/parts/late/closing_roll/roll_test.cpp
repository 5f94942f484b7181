// The closing roll: its text, the row steps and the ways out.
#include <gtest/gtest.h>

#include <map>

#include "parts/late/closing_roll/closing_roll.h"
#include "parts/late/closing_roll/closing_text.h"
#include "parts/late/late_fixture.h"
#include "stage/show_state.h"

namespace {

using late_testing::pollsSoFar;
using testing_support::Ending;
using testing_support::runUntilEnd;

TEST(ClosingTextTable, HasSixtySixLinesOfTwentySevenThenTheEmptyEndLine) {
    ASSERT_EQ(ClosingText.size(), 67u);
    for (std::size_t i = 0; i < 66; ++i) {
        EXPECT_EQ(ClosingText[i].size(), 27u) << "line " << i + 1;
        for (char c : ClosingText[i]) EXPECT_TRUE(c >= 32 && c <= 126) << "line " << i + 1;
    }
    EXPECT_TRUE(ClosingText[66].empty());

    const std::string blank(27, ' ');
    const std::map<int, std::string_view> fixed = {
        {1, "    Thanks for suffering   "},  {3, "           VUSK 2          "},
        {6, "     demotainment from     "},  {12, "  The following tools were "},
        {13, "     used to make this:    "}, {23, "     Sorry we couldn't     "},
        {24, "  find more time to finish "}, {25, " the design toward the end."},
        {26, "   Procrastination rules,  "}, {27, "       doesn't it? :)      "},
        {28, "   It's possible a final   "}, {29, "  version will follow, if  "},
        {30, "   anyone cares for one.   "}, {34, "  To register for courses  "},
        {45, "       And remember:       "}, {48, "     arrogance is bliss    "},
        {52, "    See you again soon!    "}};
    for (const auto& [line, text] : fixed)
        EXPECT_EQ(ClosingText[line - 1], text) << "line " << line;
    for (int line : {2, 5, 8, 11, 14, 21, 22, 31, 32, 33, 36, 42, 43, 44, 46, 47, 49, 50, 51})
        EXPECT_EQ(ClosingText[line - 1], blank) << "line " << line;
    for (int line = 53; line <= 66; ++line)
        EXPECT_EQ(ClosingText[line - 1], blank) << "line " << line;
    for (int line : {4, 7, 9, 10, 15, 16, 17, 18, 19, 20, 35, 37, 38, 39, 40, 41})
        EXPECT_NE(ClosingText[line - 1], blank) << "line " << line;
    EXPECT_EQ(ClosingText[34].back(), ' ');
    EXPECT_NE(ClosingText[34].find(": "), std::string_view::npos);  // the school ends in a colon
    for (int line = 37; line <= 41; ++line) {
        EXPECT_EQ(ClosingText[line - 1][0], ' ');
        EXPECT_NE(ClosingText[line - 1][1], ' ');  // left-aligned after one blank
    }
}

class ClosingRoll : public late_testing::ScreenTest {
  protected:
    void SetUp() override { start(late_testing::pollsOnlyProfile()); }
};

TEST_F(ClosingRoll, RollsSixtySevenLinesOfThirteenRowsThenSignsOff) {
    EXPECT_EQ(runUntilEnd(closingTextRoll), Ending::SignOff);
    EXPECT_EQ(pollsSoFar(), 871);
}

TEST_F(ClosingRoll, EscIsSeenAfterTheFirstRowStepAndOtherKeysAreDropped) {
    late_testing::pressEsc();
    EXPECT_EQ(runUntilEnd(closingTextRoll), Ending::SignOff);
    EXPECT_EQ(pollsSoFar(), 1);
    // Only one row has entered; the sign-off's text mode leaves graphics memory as it was.
    const auto above = late_testing::screenRows(0, 199);
    EXPECT_TRUE(std::all_of(above.begin(), above.end(), [](auto v) { return v == 0; }));

    start(late_testing::pollsOnlyProfile());
    platform::machine().keyboard.push({'a', 30});
    late_testing::pressEsc();
    EXPECT_EQ(runUntilEnd(closingTextRoll), Ending::SignOff);
    EXPECT_EQ(pollsSoFar(), 2);
}

TEST_F(ClosingRoll, TheFirstLineEntersAtTheBottomRowByRow) {
    std::vector<std::uint8_t> after_one, after_line, line_rows;
    late_testing::PollHook one([&](std::int64_t n) {
        if (n == 1) after_one = late_testing::screenRows(0, 200);
    });
    platform::machine().clock.setHook(&one);
    runUntilEnd(closingTextRoll);
    late_testing::PollHook thirteen([&](std::int64_t n) {
        if (n != 13) return;
        after_line = late_testing::screenRows(0, 200);
        line_rows = late_testing::pageRows(WorkPage, 0, 13);
    });
    start(late_testing::pollsOnlyProfile());
    platform::machine().clock.setHook(&thirteen);
    runUntilEnd(closingTextRoll);

    ASSERT_EQ(after_line.size(), 64000u);
    // Row 0 of the first line's glyphs (drawn at (0, 0) of WorkPage) is on
    // screen row 199 after one step; after 13 steps it stands on row 187
    // with the line's other rows below it, and nothing above.
    EXPECT_TRUE(
        std::equal(line_rows.begin(), line_rows.begin() + 320, after_one.begin() + 199 * 320));
    EXPECT_TRUE(std::all_of(after_one.begin(), after_one.begin() + 199 * 320,
                            [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::equal(line_rows.begin(), line_rows.end(), after_line.begin() + 187 * 320));
    EXPECT_TRUE(std::all_of(after_line.begin(), after_line.begin() + 187 * 320,
                            [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::any_of(line_rows.begin(), line_rows.begin() + 11 * 320,
                            [](auto v) { return v != 0; }));
}

TEST_F(ClosingRoll, AMissingGlyphSheetIsARunTimeError) {
    platform::machine().dos.setSearchPath({dir.path()});
    EXPECT_THROW(closingTextRoll(), platform::RuntimeError);
}

}  // namespace

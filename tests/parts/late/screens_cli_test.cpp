// The screens that replace the show, and the closing roll, as a user starts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::eventOf;
using testing_support::msOf;
using testing_support::runDemo;
using testing_support::TempDir;
using testing_support::traceLines;

bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(ScreensCli, NosoundShowsTheSilentScreenUntilEscThenSignsOff) {
    TempDir dir;
    const auto run =
        runDemo({"--headless", "--keys", "4:esc", "--trace", "t.jsonl", "--until", "30", "nosound"},
                dir.path());
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "thatsall"));
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "thatsall"), 0u);
    const auto lines = traceLines(dir.path() / "t.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("\"part\":\"silent\""), std::string::npos) << lines.front();
    EXPECT_TRUE(has(lines, "\"event\":\"part_end\",\"part\":\"silent\""));
    EXPECT_EQ(eventOf(lines.back()), "sign_off");
    EXPECT_GT(msOf(lines.back()), 4000.0);
}

TEST(ScreensCli, ARecipientsNameInLowerCaseShowsTheirMessageUntilEsc) {
    TempDir dir;
    const auto run =
        runDemo({"--headless", "--trace", "t.jsonl", "--until", "3", "hamsterix"}, dir.path());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "thatsall"));
    const auto lines = traceLines(dir.path() / "t.jsonl");
    EXPECT_TRUE(has(lines, "\"event\":\"part_start\",\"part\":\"message\""));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(eventOf(lines.back()), "until");  // still waiting for Esc
}

TEST(ScreensCli, WarpERollsTheClosingTextAtAboutALineASecond) {
    TempDir dir;
    const auto run = runDemo({"--headless", "--trace", "t.jsonl", "WARP E"}, dir.path());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "thatsall"));
    const auto lines = traceLines(dir.path() / "t.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(has(lines, "\"event\":\"part_start\",\"part\":15,\"code\":\"E\""));
    EXPECT_EQ(eventOf(lines.back()), "sign_off");
    // 67 lines of 13 rows.
    EXPECT_GT(msOf(lines.back()), 45'000.0);
    EXPECT_LT(msOf(lines.back()), 90'000.0);
}

}  // namespace

// A key pressed during the outline morph, as a user presses it: the morph ends
// after the frame that sees it and the meter fade-out follows at once.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::eventOf;
using testing_support::traceLines;

std::optional<double> eventTime(const std::vector<std::string>& lines, const std::string& event,
                                int part) {
    const std::string tag = "\"part\":" + std::to_string(part) + ",";
    for (const auto& line : lines) {
        if (eventOf(line) == event && line.find(tag) != std::string::npos) {
            return std::stod(line.substr(line.find("\"ms\":") + 5));
        }
    }
    return std::nullopt;
}

TEST(OutlineMorphKeys, AnyKeyEndsTheMorphAndTheFadeOutFollows) {
    testing_support::TempDir dir;
    const auto run = testing_support::runDemo(
        {"--headless", "--trace", "t.jsonl", "--keys", "2.5:a", "--until", "5", "WARP", "B"}, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto lines = traceLines(dir.path() / "t.jsonl");
    const auto morph_end = eventTime(lines, "part_end", 11);
    const auto fade_start = eventTime(lines, "part_start", 12);
    const auto fade_end = eventTime(lines, "part_end", 12);
    ASSERT_TRUE(morph_end && fade_start && fade_end);
    EXPECT_GE(*morph_end, 2500);
    EXPECT_LT(*morph_end, 2530) << "the frame under way when the key came, no more";
    EXPECT_EQ(*fade_start, *morph_end);
    EXPECT_NEAR(*fade_end - *fade_start, 2360, 15);
}

}  // namespace

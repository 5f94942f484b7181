// What the recorder expects a run to last, and the progress line it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "driver/recipients.h"
#include "host/record/progress_bar.h"
#include "host/record/show_length.h"
#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using host::ShowPlan;

// The first section a headless run enters, as its trace names it.
std::string firstSection(const std::string& tail) {
    testing_support::TempDir dir;
    const auto run = testing_support::runDemo({"--headless", "--until", "0.01", "--trace", "t.jsonl", tail},
                                              dir.path());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    for (const auto& line : testing_support::traceLines(dir.path() / "t.jsonl")) {
        if (testing_support::eventOf(line) != "part_start") continue;
        const auto at = line.find("\"part\":") + 7;
        return line.substr(at, line.find(',', at) - at);
    }
    return "none";
}

TEST(ShowPlan, FollowsTheDriversChoiceOfPath) {
    const std::string recipient(RecipientTable[3].keys[0]);
    struct Case {
        std::string tail;
        ShowPlan::Path path;
        std::string traced;  // the first section in the trace
    };
    const std::vector<Case> cases = {
        {"", ShowPlan::Path::Show, "0"},
        {"warp 7", ShowPlan::Path::Show, "7"},
        {"WARP E", ShowPlan::Path::Show, "15"},
        {"WARPZ", ShowPlan::Path::Show, "0"},
        {"warp d nosound", ShowPlan::Path::SilentScreen, "\"silent\""},
        {recipient, ShowPlan::Path::MessageScreen, "\"message\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.tail + "'");
        const ShowPlan plan = host::showPlanFor(c.tail);
        EXPECT_EQ(plan.path, c.path);
        EXPECT_EQ(host::endsByItself(plan), c.path == ShowPlan::Path::Show);
        EXPECT_EQ(firstSection(c.tail), c.traced);
    }
}

TEST(LengthEstimate, IsTheCoursesEndCorrectedAsPartsStartAndCappedByTheLimit) {
    // Three parts starting at 0, 6 s and 51 s, the run ending at 60 s.
    const session::Course course{{{0, "", 0}, {1, "", 6000}, {2, "", 51000}}, 60000, true, {}};
    host::LengthEstimate estimate(course, std::nullopt);
    ASSERT_TRUE(estimate.expectedEndMs());
    EXPECT_DOUBLE_EQ(*estimate.expectedEndMs(), 60000);
    // Part 2 starting early, after a key cut part 1 short: the end moves forward.
    estimate.partStarted(2, 40000);
    EXPECT_DOUBLE_EQ(*estimate.expectedEndMs(), 49000);
    estimate.partStarted(-1, 45000);  // not a part of this course: no change
    EXPECT_DOUBLE_EQ(*estimate.expectedEndMs(), 49000);

    EXPECT_DOUBLE_EQ(*host::LengthEstimate(course, 5000.0).expectedEndMs(), 5000.0);
    // A course that waits for Esc has no end of its own: only the limit.
    const session::Course waiting{{{-1, "", 0}}, 20000, false, {}};
    host::LengthEstimate silent(waiting, std::nullopt);
    silent.partStarted(-1, 0);
    EXPECT_FALSE(silent.expectedEndMs());
    EXPECT_DOUBLE_EQ(*host::LengthEstimate(waiting, 12000.0).expectedEndMs(), 12000.0);
}

TEST(ProgressLine, ShowsTheShareTheTimeSpentAndTheTimeLeftWithinItsWidth) {
    struct Case {
        double fraction, spent;
        std::optional<double> left;
        std::string percent, spent_text, left_text;
        double filled_lo, filled_hi;  // share of the bar filled
    };
    for (const Case& c : std::vector<Case>{{0.0, 0, std::nullopt, "  0%", "0:00", "?", 0, 0},
                                           {0.42, 21.4, 29.6, " 42%", "0:21", "0:30", 0.40, 0.43},
                                           {1.0, 75, 0.0, "100%", "1:15", "0:00", 1, 1},
                                           {1.7, 75, 0.0, "100%", "1:15", "0:00", 1, 1}}) {
        const std::string line = host::progressLine(c.fraction, c.spent, c.left, 80);
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 80u);
        EXPECT_NE(line.find(c.percent), std::string::npos);
        EXPECT_NE(line.find(c.spent_text + " spent"), std::string::npos);
        EXPECT_NE(line.find(c.left_text + " left"), std::string::npos);
        const auto open = line.find('['), close = line.find(']');
        ASSERT_GT(close, open + 20);
        const std::string bar = line.substr(open + 1, close - open - 1);
        const double filled = double(std::count(bar.begin(), bar.end(), '#')) / double(bar.size());
        EXPECT_GE(filled, c.filled_lo);
        EXPECT_LE(filled, c.filled_hi);
    }
}

}  // namespace

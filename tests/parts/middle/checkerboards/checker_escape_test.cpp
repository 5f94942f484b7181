// Esc pressed while the program runs show part 4: the part ends after the
// frame that reads it, and part 5 follows.
#include <gtest/gtest.h>

#include <string>

#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::eventOf;
using testing_support::msOf;
using testing_support::runDemo;
using testing_support::TempDir;
using testing_support::traceLines;

TEST(CheckerEscape, EndsPartFourAfterTheCurrentFrameOrAfterTheTransition) {
    const struct {
        const char* keys;
        double from_ms, to_ms;  // when part 4 must end
    } cases[] = {
        {"12:esc", 12000, 12030},  // in the main loop
        {"1:esc", 3950, 4020},     // during the transition: seen by the first frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TempDir dir;
        const auto run = runDemo({"--headless", "--trace", "t.jsonl", "--keys", c.keys, "--until", "13",
                                  "WARP", "4"},
                                 dir.path());
        ASSERT_EQ(run.exit_code, 0) << run.err;
        double end = -1, next = -1;
        for (const auto& line : traceLines(dir.path() / "t.jsonl")) {
            if (eventOf(line) == "part_end" && line.find("\"part\":4,") != std::string::npos) end = msOf(line);
            if (eventOf(line) == "part_start" && line.find("\"part\":5,") != std::string::npos) next = msOf(line);
        }
        EXPECT_GE(end, c.from_ms);
        EXPECT_LE(end, c.to_ms);
        EXPECT_EQ(next, end);
    }
}

}  // namespace

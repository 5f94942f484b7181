// The music tool: the same bytes on every run, and no half-written file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::shellQuote;
using testing_support::slurp;
using testing_support::TempDir;

// The build puts the tool beside the program.
const std::filesystem::path kCompose = std::filesystem::path(DEMO_BINARY).parent_path() / "compose";

int compose(const std::filesystem::path& out) {
    const std::string cmd =
        shellQuote(kCompose.string()) + " " + shellQuote(out.string()) + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Compose, WritesTheSameModuleOnEveryRun) {
    TempDir dir;
    ASSERT_EQ(compose(dir.path() / "a.xm"), 0);
    ASSERT_EQ(compose(dir.path() / "b.xm"), 0);
    const std::string a = slurp(dir.path() / "a.xm");
    EXPECT_GT(a.size(), 100'000u);
    EXPECT_TRUE(a == slurp(dir.path() / "b.xm"));
    EXPECT_TRUE(a == slurp(std::filesystem::path(DEMO_ASSET_DIR) / "demo.xm"));
}

TEST(Compose, AnUnwritableOutputFailsWithoutLeavingAFile) {
    TempDir dir;
    const auto out = dir.path() / "missing-folder" / "m.xm";
    EXPECT_EQ(compose(out), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(out.string() + ".part"));
}

}  // namespace

// Damaged pictures on the path that first reads each of them: missing, cut to
// 100 bytes, random bytes, and a valid 10 x 10 picture. A damage the path
// cannot use ends in the sign-off screen through the run-time error, with exit
// code 0; a damage it can use runs on without an error. Also the marker file
// that cannot be created.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/glyph_sheet_fixture.h"
#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

namespace fs = std::filesystem;
using testing_support::eventOf;
using testing_support::runDemo;
using testing_support::TempDir;
using testing_support::traceLines;

enum Damage : unsigned { kMissing = 1, kTruncated = 2, kRandom = 4, kTiny = 8 };

struct PictureCase {
    const char* picture;
    std::vector<std::string> path;  // options for keys, then the show's words
    double until_s;                 // covers every part that reads the picture
    unsigned usable;                // damages the path runs on with
};

std::ostream& operator<<(std::ostream& out, const PictureCase& c) { return out << c.picture; }

const PictureCase kCases[] = {
    // A small opening picture is shown at its size.
    {"PORGLE.PCX", {}, 8, kTiny},
    // A cut 16-colour file keeps its header's size; its glyphs are blank.
    {"ARTDI012.PCX", {"WARP", "3"}, 30, kTruncated},
    {"CREDITS.PCX", {"WARP", "3"}, 30, 0},
    {"OLDSKOOL.PCX", {"WARP", "4"}, 33, kTiny},
    {"ZB3THING.PCX", {"WARP", "4"}, 33, 0},
    {"DAZOZEZO.PCX", {"WARP", "6"}, 23, kTiny},
    {"RXQUOTE.PCX", {"WARP", "6"}, 23, 0},
    {"ZB3DUDE.PCX", {"WARP", "6"}, 23, kTiny},
    {"ZB3SM.PCX", {"WARP", "9"}, 18, kTiny},
    // Parts 10 to 12 read these two.
    {"DOROR2.PCX", {"WARP", "A"}, 37, 0},
    {"BRIGHT.PCX", {"WARP", "A"}, 37, kTiny},
    {"ZB3-4.PCX", {"WARP", "C"}, 34, 0},
    {"NOSOUND.PCX", {"--keys", "3:esc", "NOSOUND"}, 10, kTiny},
    {"ZB3CIRC2.PCX", {"--keys", "1:esc", "FIZZBANG"}, 10, kTiny},
};

std::vector<std::uint8_t> tinyPicture(const std::string& name) {
    std::vector<std::uint8_t> pixels(100);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 7 % 16);
    if (name == "ARTDI012.PCX") {
        const std::uint8_t palette[48] = {0, 0, 0, 255, 255, 255};
        return testing_support::pcx16(10, 10, pixels, palette);
    }
    std::vector<std::uint8_t> palette(768);
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = std::uint8_t(i * 3);
    return testing_support::pcx256(10, 10, pixels, palette);
}

// The same bytes on every run, whatever the pictures look like.
std::vector<std::uint8_t> randomBytes(unsigned seed) {
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> bytes(4096);
    for (auto& b : bytes) b = std::uint8_t(generator());
    return bytes;
}

// A copy of the installed pictures, with `picture` damaged.
void writePictures(const fs::path& folder, const std::string& picture, Damage damage, unsigned seed) {
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(DEMO_ASSET_DIR)) {
        if (entry.path().extension() == ".PCX") fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    const fs::path target = folder / picture;
    ASSERT_TRUE(fs::exists(target)) << "the build installs no " << picture;
    switch (damage) {
        case kMissing: fs::remove(target); break;
        case kTruncated: fs::resize_file(target, 100); break;
        case kRandom: testing_support::writeFile(target, randomBytes(seed)); break;
        case kTiny: testing_support::writeFile(target, tinyPicture(picture)); break;
    }
}

const char* nameOf(Damage d) {
    switch (d) {
        case kMissing: return "missing";
        case kTruncated: return "truncated";
        case kRandom: return "random";
        case kTiny: break;
    }
    return "10 x 10";
}

std::vector<std::string> eventsOf(const fs::path& trace) {
    std::vector<std::string> events;
    for (const auto& line : traceLines(trace)) events.push_back(eventOf(line));
    return events;
}

// The text screen every sign-off leaves, from the closing roll left with Esc.
const std::string& signOffScreen() {
    static const std::string screen = [] {
        TempDir dir;
        const auto run = runDemo({"--headless", "--final", "final.png", "--keys", "0.5:esc", "WARP", "E"},
                                 dir.path());
        EXPECT_EQ(run.exit_code, 0) << run.err;
        return testing_support::slurp(dir.path() / "final.png");
    }();
    return screen;
}

// Checks a run that must end through the error exit: the error after `file`
// was looked up, then the sign-off, its screen and lines, exit code 0.
void expectErrorExit(const testing_support::DemoRun& run, const fs::path& dir, const std::string& file) {
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const auto lines = traceLines(dir / "t.jsonl");
    const auto events = eventsOf(dir / "t.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "sign_off");
    const auto error = std::find(events.begin(), events.end(), "error");
    ASSERT_NE(error, events.end()) << "no run-time error in the trace";
    const auto looked_up = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return eventOf(l) == "file" && l.find("\"name\":\"" + file + "\"") != std::string::npos;
    });
    ASSERT_NE(looked_up, lines.end()) << file << " was never looked up";
    EXPECT_LT(looked_up - lines.begin(), error - events.begin());
    EXPECT_NE(run.out.find("signing off"), std::string::npos);
    EXPECT_EQ(testing_support::slurp(dir / "final.png"), signOffScreen()) << "not the sign-off screen";
}

class BadPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BadPicture, EndsInTheSignOffScreenOrRunsOn) {
    const PictureCase& c = GetParam();
    unsigned seed = 0;
    for (const char* p = c.picture; *p; ++p) seed = seed * 31 + unsigned(*p);
    for (Damage damage : {kMissing, kTruncated, kRandom, kTiny}) {
        SCOPED_TRACE(std::string(c.picture) + " " + nameOf(damage));
        TempDir dir;
        writePictures(dir.path() / "assets", c.picture, damage, seed);
        std::vector<std::string> args = {"--headless", "--assets", (dir.path() / "assets").string(),
                                         "--assets-only", "--trace", "t.jsonl", "--final", "final.png",
                                         "--until", std::to_string(c.until_s)};
        args.insert(args.end(), c.path.begin(), c.path.end());
        const auto run = runDemo(args, dir.path());
        if (!(c.usable & damage)) {
            expectErrorExit(run, dir.path(), c.picture);
            continue;
        }
        EXPECT_EQ(run.exit_code, 0) << run.err;
        const auto events = eventsOf(dir.path() / "t.jsonl");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(std::count(events.begin(), events.end(), "error"), 0);
        const auto lines = traceLines(dir.path() / "t.jsonl");
        const std::string read_ok = "\"name\":\"" + std::string(c.picture) + "\",\"ok\":true";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(read_ok) != std::string::npos; }));
        // The WARP paths reach the time limit; the two screens end with Esc.
        const bool ends_by_key = !c.path.empty() && c.path.front() == "--keys";
        EXPECT_EQ(events.back(), ends_by_key ? "sign_off" : "until");
    }
}

INSTANTIATE_TEST_SUITE_P(EachPicture, BadPicture, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.picture;
                             name.erase(name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A folder nobody may write to (a menu launch from /): the screen is shown
// as anywhere else, and the missing marker is said once, however often the
// screen comes back.
TEST(MarkerFile, OneThatCannotBeCreatedIsSaidOnceAndTheScreenIsShownAllTheSame) {
    for (const char* words : {"NOSOUND", "FIZZBANG"}) {
        SCOPED_TRACE(words);
        TempDir blocked, open;
        // A folder in the marker's place: creating the file fails even for
        // root, whom a read-only working directory would not stop.
        fs::create_directory(blocked.path() / "thatsall");
        const std::vector<std::string> args = {"--headless", "--loop", "--until", "20", "--keys", "2:esc",
                                               "--trace", "t.jsonl", "--final", "final.png", words};
        const auto without = runDemo(args, blocked.path());
        const auto with = runDemo(args, open.path());
        EXPECT_EQ(without.exit_code, 0) << without.err;
        EXPECT_EQ(with.err, "");
        EXPECT_EQ(without.err,
                  "demo: cannot write the marker file thatsall in the working folder; the screen is shown all the same\n");
        const auto events = eventsOf(blocked.path() / "t.jsonl");
        EXPECT_EQ(std::count(events.begin(), events.end(), "error"), 0);
        EXPECT_EQ(std::count(events.begin(), events.end(), "loop"), 1) << "the screen came back";
        EXPECT_EQ(testing_support::slurp(blocked.path() / "final.png"), testing_support::slurp(open.path() / "final.png"));
        EXPECT_TRUE(fs::is_directory(blocked.path() / "thatsall"));
    }
}

}  // namespace

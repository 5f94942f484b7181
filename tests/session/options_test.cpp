// Host options: the show's command line after the options, and option errors.
#include "session/options.h"

#include <gtest/gtest.h>

#include <variant>

#include "session/key_names.h"
#include "host/resume_command.h"

namespace {

session::Options parse(std::vector<std::string> args) {
    auto result = session::parseOptions(args);
    EXPECT_TRUE(std::holds_alternative<session::Options>(result))
        << std::get<session::OptionError>(result).message;
    return std::holds_alternative<session::Options>(result) ? std::get<session::Options>(result) : session::Options{};
}

TEST(Options, EverythingAfterTheOptionsIsTheShowsCommandLine) {
    EXPECT_EQ(parse({"--headless", "warp", "9"}).command_tail, "warp 9");
    EXPECT_EQ(parse({"--", "--headless", "x"}).command_tail, "--headless x");
    EXPECT_EQ(parse({"WARP 5 "}).command_tail, "WARP 5 ");
    EXPECT_EQ(parse({"--", "-h"}).command_tail, "-h");
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--headless", "-V"}).version);
    EXPECT_EQ(parse({"warp", "-h"}).command_tail, "warp -h");
    const auto o = parse({"--window=800x600", "--volume", "40", "--machine", "fast", "--until", "2.5"});
    EXPECT_EQ(o.window.width, 800);
    EXPECT_EQ(o.volume, 40);
    EXPECT_EQ(o.machine, "fast");
    EXPECT_EQ(*o.until_ps, 2'500'000'000'000);
}

TEST(Options, BadOptionsAreOneLineErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},        {"--volume", "101"}, {"--volume"},          {"--window", "big"},
        {"--machine", "z"}, {"--until", "-1"},  {"--keys", "x:esc"},   {"--keys", "1:nokey"},
        {"--fps", "0"},     {"--headless=1"},   {"--scale", "stretch"}, {"--record-fast"},
        {"-help"},          {"-x", "warp", "1"},
        // Line breaks and terminal controls in the echoed text (found by fuzzing).
        {"--window=80\r-600"}, {"--keys", "2\n:a"}, {"--bo\ngus"}, {"--volume", "\x1b[2J"},
    };
    for (const auto& args : cases) {
        auto result = session::parseOptions(args);
        ASSERT_TRUE(std::holds_alternative<session::OptionError>(result)) << args[0];
        const std::string& message = std::get<session::OptionError>(result).message;
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.find_first_of("\n\r\x1b"), std::string::npos) << message;
    }
}

TEST(KeySchedule, ParsesTimesAndNamesInTimeOrder) {
    std::string error;
    const auto keys = session::parseKeySchedule("10:space,2.5:esc,12:a,3:f12,4:up", error);
    ASSERT_TRUE(keys) << error;
    ASSERT_EQ(keys->size(), 5u);
    EXPECT_DOUBLE_EQ((*keys)[0].at_ms, 2500);
    EXPECT_EQ((*keys)[0].key.ascii, 27);
    EXPECT_EQ((*keys)[1].key.scan, 0x86);
    EXPECT_EQ((*keys)[2].key.scan, 0x48);
    EXPECT_EQ((*keys)[2].key.ascii, 0);
    EXPECT_EQ((*keys)[4].key.ascii, 'a');
}

TEST(KeySchedule, NamesInAnyCaseAndASingleCharacterAsItIs) {
    std::string error;
    const auto keys = session::parseKeySchedule("1:ESC,2:Esc,3:F12,4:A,5:a", error);
    ASSERT_TRUE(keys) << error;
    EXPECT_EQ((*keys)[0].key.ascii, 27);
    EXPECT_EQ((*keys)[1].key.ascii, 27);
    EXPECT_EQ((*keys)[2].key.scan, 0x86);
    EXPECT_EQ((*keys)[3].key.ascii, 'A');
    EXPECT_EQ((*keys)[4].key.ascii, 'a');
    EXPECT_FALSE(session::parseKeySchedule("1:escape", error));
    EXPECT_NE(error.find("esc, enter, space"), std::string::npos) << error;
    EXPECT_NE(error.find("f12, or one printable character"), std::string::npos) << error;
}

}  // namespace

namespace {

TEST(ResumeCommand, TheSameCommandLineFromTheMomentReachedQuotedForTheShell) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "demo --at 3:16"},
        {{"WARP", "9"}, "demo --at 3:16 WARP 9"},
        // Its own --at is replaced, in either spelling; other values stay with their option.
        {{"--at", "1:00", "--volume", "50", "WARP", "9"}, "demo --at 3:16 --volume 50 WARP 9"},
        {{"--at=60", "--loop"}, "demo --at 3:16 --loop"},
        // After the options, --at is the show's own text.
        {{"--", "--at", "x"}, "demo --at 3:16 -- --at x"},
        {{"--trace", "my trace.jsonl", "It's me"},
         "demo --at 3:16 --trace 'my trace.jsonl' 'It'\\''s me'"},
        {{""}, "demo --at 3:16 ''"},
    };
    for (const Case& c : cases) EXPECT_EQ(host::resumeCommand("demo", c.args, 196'900), c.expected);
}

}  // namespace

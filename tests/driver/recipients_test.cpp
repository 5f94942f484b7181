// The recipient table, the lookup, and the start-up steps that lead to the two
// screens that replace the show.
#include "driver/recipients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "driver/show_driver.h"
#include "parts/late/message_screen/message_text.h"
#include "platform/machine.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/pcx_fixture.h"

namespace {

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

TEST(RecipientTableShape, TwentyEightEntriesWithThirtyThreeDistinctKeys) {
    std::set<std::string_view> keys;
    int abbreviations = 0, blanks = 0, joined = 0;
    for (const Recipient& r : RecipientTable) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.keys[0], upper(r.name));  // the display name in capitals
        for (std::string_view key : r.keys) {
            if (key.empty()) continue;
            EXPECT_TRUE(keys.insert(key).second) << key;
            EXPECT_GE(key.size(), 2u);
            EXPECT_LE(key.size(), 11u);
            for (char c : key)
                EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') << key;
            blanks += int(std::count(key.begin(), key.end(), ' '));
        }
        if (!r.keys[1].empty()) {
            ++abbreviations;
            EXPECT_TRUE(r.keys[1].size() == 2 || r.keys[1].size() == 4) << r.keys[1];
            EXPECT_TRUE(std::all_of(r.keys[1].begin(), r.keys[1].end(),
                                    [](char c) { return c >= 'A' && c <= 'Z'; }));
        }
        EXPECT_GE(r.name.size(), 2u);
        EXPECT_LE(r.name.size(), 11u);
        EXPECT_TRUE(std::any_of(r.name.begin(), r.name.end(), ::islower));
        EXPECT_TRUE(std::any_of(r.name.begin(), r.name.end(), ::isupper));
        EXPECT_GE(r.group.size(), 3u);
        EXPECT_LE(r.group.size(), 11u);
        joined += r.group.find('/') != std::string_view::npos;
    }
    EXPECT_EQ(RecipientTable.size(), 28u);
    EXPECT_EQ(keys.size(), 33u);
    EXPECT_EQ(abbreviations, 5);
    EXPECT_EQ(blanks, 1);
    EXPECT_EQ(joined, 6);
}

TEST(RecipientTableShape, EachEntryStartsItsOwnMessage) {
    std::set<int> starts;
    for (const Recipient& r : RecipientTable) {
        ASSERT_GE(r.message, 0);
        ASSERT_LT(r.message, int(MessageText.size()));
        EXPECT_TRUE(r.message == 0 || MessageText[std::size_t(r.message - 1)].empty()) << r.name;
        EXPECT_FALSE(MessageText[std::size_t(r.message)].empty()) << r.name;
        EXPECT_TRUE(starts.insert(r.message).second) << r.name;
    }
}

struct LookupCase {
    const char* typed;  // the raw command line
    const char* name;   // the display name it selects, "" for none
};

class Lookup : public testing_support::MachineTest,
               public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, MatchesOnlyAWholeKey) {
    RecipientName.clear();
    lookupRecipient(normaliseCommandTail(GetParam().typed));
    EXPECT_EQ(RecipientName, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lookup,
    ::testing::Values(LookupCase{"fizzbang", "Fizzbang"}, LookupCase{"FiZzBaNg", "Fizzbang"},
                      LookupCase{"snrk", "Snorkelhead"}, LookupCase{"SNORKELHEAD", "Snorkelhead"},
                      LookupCase{"   byte4", "Byte4"}, LookupCase{"oz", "Oz"},
                      LookupCase{"fizzbang ", ""}, LookupCase{"fizzbang please", ""},
                      LookupCase{"fizz", ""}, LookupCase{"mr kazoo", "Mr Kazoo"},
                      LookupCase{"mk", "Mr Kazoo"}, LookupCase{"mr  kazoo", ""},
                      LookupCase{"mrkazoo", ""}, LookupCase{"", ""},
                      LookupCase{"warp fizzbang", ""}));

class LookupResult : public testing_support::MachineTest {};

TEST_F(LookupResult, CopiesTheEntryAndALineWithWarpNeverMatches) {
    lookupRecipient("HAMX");
    EXPECT_EQ(RecipientName, "Hamsterix");
    EXPECT_EQ(RecipientGroup, "Pelikan");
    EXPECT_EQ(RecipientMessage, RecipientTable[8].message);
    lookupRecipient("NOBODY");  // no match changes nothing
    EXPECT_EQ(RecipientName, "Hamsterix");

    RecipientName.clear();
    for (const Recipient& r : RecipientTable) {
        for (std::string_view key : r.keys) {
            if (key.empty()) continue;
            for (const std::string& tail : {"WARP " + std::string(key), std::string(key) + " WARP",
                                            std::string(key) + "WARP"}) {
                lookupRecipient(tail);
                EXPECT_EQ(RecipientName, "") << tail;
            }
        }
    }
}

// Records which section the driver announces first and the modes it sets.
class SectionLog : public platform::Observer {
  public:
    void onSectionStart(const platform::Section& s) override {
        events.push_back("start " + std::string(s.id) + " " + std::string(s.routine));
    }
    void onModeSet(platform::VideoMode mode) override {
        events.push_back(mode == platform::VideoMode::Mode13h ? "13h" : "other mode");
    }
    void onFile(std::string_view name, bool) override {
        events.push_back("file " + std::string(name));
    }
    std::vector<std::string> events;
};

struct PathCase {
    const char* typed;
    std::vector<std::string> first_events;
};

class StartUpPath : public ::testing::TestWithParam<PathCase> {};

// No pictures at all: every path ends in the sign-off screen at its first load.
TEST_P(StartUpPath, AnnouncesTheScreenThatReplacesTheShow) {
    testing_support::TempDir dir;
    testing_support::startMachine(platform::findCostProfile("unpaced").value(), dir.path());
    CountdownTimer::resetState();
    platform::machine().timer.reset();
    auto& m = platform::machine();
    m.dos.setWorkingDirectory(dir.path());
    SectionLog log;
    m.setObserver(&log);
    EXPECT_EQ(testing_support::runUntilEnd([] { showStart(GetParam().typed); }),
              testing_support::Ending::SignOff);
    m.setObserver(nullptr);
    m.dos.setWorkingDirectory(".");
    const auto& want = GetParam().first_events;
    ASSERT_GE(log.events.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(log.events.begin(), log.events.begin() + long(want.size())),
              want);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StartUpPath,
    ::testing::Values(
        // The silent screen comes before the driver's own mode switch.
        PathCase{"nosound warp 5",
                 {"start silent silentScreen", "file thatsall", "13h", "file NOSOUND.PCX"}},
        PathCase{"xNoSoundx", {"start silent silentScreen", "file thatsall"}},
        PathCase{"  fizzbang",
                 {"13h", "start message messageScreen", "file thatsall", "file ZB3CIRC2.PCX"}},
        PathCase{"fizzbang ", {"13h", "start 0 openingPicture", "file PORGLE.PCX"}},
        PathCase{"warp fizzbang", {"13h", "start 0 openingPicture"}}));

}  // namespace

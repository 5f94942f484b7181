// The greetings line: its fixed lengths, and that everyone greeted can type
// their name to get their message, as the closing sentence promises.
#include "parts/late/greetings_ring/greetings_text.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/recipients.h"
#include "driver/show_driver.h"
#include "stage/show_state.h"

namespace {

// The pieces lie end to end: 31 + 50 + (105 + 78) + 79 + 31 = 374, which gives the offsets 31, 81,
// 264 and 343 below. Changing the length of one piece moves the offsets after it.
TEST(GreetingsText, Is374CharactersInItsFixedPieces) {
    const std::string text = buildGreetingsText();
    ASSERT_EQ(text.size(), 374u);
    EXPECT_EQ(text.substr(0, 31), std::string(31, ' '));
    EXPECT_EQ(text.substr(31, 50), "Now that we got your attention, let's scroll some ");
    EXPECT_EQ(kGreetingsListFirst.size(), 105u);
    EXPECT_EQ(kGreetingsListSecond.size(), 78u);
    EXPECT_EQ(text.substr(81, 183),
              std::string(kGreetingsListFirst) + std::string(kGreetingsListSecond));
    EXPECT_TRUE(kGreetingsListFirst.starts_with("personal greetings -- all ZB3 members, "));
    EXPECT_TRUE(kGreetingsListSecond.ends_with(". "));
    EXPECT_EQ(text.substr(264, 79),
              "If you're in this list, type your name on the command line next time.  Buh-bye!");
    EXPECT_EQ(text.substr(343), std::string(31, ' '));
}

TEST(GreetingsText, EveryoneGreetedByNameHasAMessage) {
    std::string names = std::string(kGreetingsListFirst) + std::string(kGreetingsListSecond);
    names = names.substr(std::string_view("personal greetings -- all ZB3 members, ").size());
    // Dropping the closing ". " and adding ", " gives the last name the same ending as the others,
    // so the loop needs no special case for it.
    names = names.substr(0, names.size() - 2) + ", ";  // the full stop ends the last name
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = names.find(", ", at);
        ASSERT_NE(end, std::string::npos);
        const std::string name = names.substr(at, end - at);
        // Cleared so that the comparison sees only what this lookup sets. The name must come back
        // spelled as in the list, although the key went through normaliseCommandTail.
        RecipientName.clear();
        lookupRecipient(normaliseCommandTail(name));
        EXPECT_EQ(RecipientName, name);
        at = end + 2;
    }
    // RecipientName outlives the test, so the last name is not left behind.
    RecipientName.clear();
}

}  // namespace

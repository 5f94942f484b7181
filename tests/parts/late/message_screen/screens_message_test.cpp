// The personal message screen and the messages it shows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "driver/recipients.h"
#include "parts/late/late_fixture.h"
#include "parts/late/message_screen/message_screen.h"
#include "parts/late/message_screen/message_text.h"
#include "stage/show_state.h"

namespace {

using testing_support::Ending;
using testing_support::runUntilEnd;

// An empty entry ends a message, so messages are counted at their end lines and the line count
// starts again after each. Two empty entries in a row would count as a message of 0 lines and fail
// the lower limit.
TEST(MessageTextTable, HoldsTwentyEightMessagesOfThreeToNineShortLines) {
    int messages = 0, lines = 0;
    for (std::string_view line : MessageText) {
        if (!line.empty()) {
            EXPECT_LE(line.size(), 29u) << line;
            for (char c : line) EXPECT_TRUE(c >= 32 && c <= 126) << line;
            ++lines;
            continue;
        }
        EXPECT_GE(lines, 3) << "message " << messages;
        EXPECT_LE(lines, 9) << "message " << messages;
        ++messages;
        lines = 0;
    }
    EXPECT_EQ(messages, 28);
    // Text after the last empty entry would never reach the count above; this check catches it.
    EXPECT_TRUE(MessageText.back().empty());
}

class MessageReading : public testing_support::MachineTest {
  protected:
    // Leaves the recipient selected: the tests call this first, and readMessage() then works on
    // the same RecipientMessage, the index in MessageText of the message's first line.
    static int lineCount(std::string_view key) {
        lookupRecipient(key);
        int n = 0;
        while (!MessageText[std::size_t(RecipientMessage + n)].empty()) ++n;
        return n;
    }
};

TEST_F(MessageReading, ANineLineMessageFillsAllTenEntries) {
    ASSERT_EQ(lineCount("MR KAZOO"), 9);
    readMessage();
    for (int i = 1; i <= 9; ++i) {
        // MessageLines is filled from index 1, so entry 1 is the table line at RecipientMessage
        // and entry 9 the one at RecipientMessage + 8.
        EXPECT_EQ(MessageLines[std::size_t(i)], MessageText[std::size_t(RecipientMessage + i - 1)]);
        EXPECT_FALSE(MessageLines[std::size_t(i)].empty());
    }
    EXPECT_TRUE(MessageLines[10].empty());
}

TEST_F(MessageReading, StopsAfterTheEmptyEndLine) {
    ASSERT_EQ(lineCount("YODELBOT"), 3);
    // The filler tells entries that were written from those left alone. Three lines and the end
    // line fill entries 1 to 4; 5 to 10 keep their old content, so a reader of MessageLines has to
    // stop at the first empty entry.
    MessageLines.fill("untouched");
    readMessage();
    EXPECT_EQ(MessageLines[1], MessageText[std::size_t(RecipientMessage)]);
    EXPECT_EQ(MessageLines[3], MessageText[std::size_t(RecipientMessage + 2)]);
    EXPECT_EQ(MessageLines[4], "");
    for (int i = 5; i <= 10; ++i) EXPECT_EQ(MessageLines[std::size_t(i)], "untouched");
}

TEST_F(MessageReading, WithoutARecipientThereIsNothingToRead) {
    EXPECT_THROW(readMessage(), platform::RuntimeError);
}

std::uint8_t pictureColour(int x, int y) {
    // The result lies in 1..239, so a picture pixel can be confused neither with the background 0
    // nor with the text colours 240..255. Pixel (100, 20) gives 1 + 440 % 239 = 202.
    return std::uint8_t(1 + (x * 3 + y * 7) % 239);
}

class MessageScreen : public late_testing::ScreenTest {
  protected:
    void SetUp() override {
        // Replaces the base class's start with the default profile: here only key polls take time,
        // so the clock counts them.
        start(late_testing::pollsOnlyProfile());
        writePicture("ZB3CIRC2.PCX", 320, 200, pictureColour);
        lookupRecipient("MR KAZOO");
    }
};

TEST_F(MessageScreen, WaitsForEscAndThenSignsOff) {
    std::ofstream(marker()) << "old";
    // A key other than Esc waits from the start and must not end the screen.
    platform::machine().keyboard.push({'q', 16});
    late_testing::PollHook hook([](std::int64_t n) {
        // The hook runs before the poll takes its key, so poll 500 itself finds Esc, and the count
        // of exactly 500 shows that no further poll follows.
        if (n == 500) late_testing::pressEsc();
    });
    platform::machine().clock.setHook(&hook);
    EXPECT_EQ(runUntilEnd(messageScreen), Ending::SignOff);
    EXPECT_EQ(late_testing::pollsSoFar(), 500);
    // The file held three bytes, so size 0 shows that it was written anew and not just left in
    // place.
    EXPECT_EQ(std::filesystem::file_size(marker()), 0u);
}

TEST_F(MessageScreen, ShowsThePictureAndTheTextInTheTopColoursOnWhite) {
    std::vector<std::uint8_t> screen;
    std::vector<std::array<std::uint8_t, 3>> dac;
    late_testing::PollHook hook([&](std::int64_t n) {
        // The first poll comes once the screen is complete and before the waiting Esc is taken.
        // Later polls must not add to `dac`, which is indexed by colour.
        if (n != 1) return;
        screen = late_testing::screenRows(0, 200);
        for (int i = 0; i < 256; ++i) dac.push_back(platform::machine().vga.dacEntry(i));
    });
    platform::machine().clock.setHook(&hook);
    late_testing::pressEsc();
    EXPECT_EQ(runUntilEnd(messageScreen), Ending::SignOff);
    ASSERT_EQ(screen.size(), 64000u);
    auto at = [&](int x, int y) { return screen[std::size_t(y * 320 + x)]; };

    // Below the ninth line (rows 144..154) only the picture, from (100, 10).
    for (int y = 155; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(at(x, y), x < 100 ? 0 : pictureColour(x - 100, y - 10)) << x << "," << y;
    // Row 4 is above both the heading, from row 5, and the picture, from row 10.
    for (int x = 0; x < 320; ++x) EXPECT_EQ(at(x, 4), 0);
    // Text: "Message for: " from (94, 5), the name line from (5, 20), line i from
    // y = 13 i + 27; glyph pixels are all in 240..255.
    auto text = [&](int x0, int y0, std::size_t chars) {
        // Checks the whole 11 x 11 cell of each character, so the glyph's background must cover
        // the picture too; one picture pixel, at most 239, fails it.
        for (int y = y0; y < y0 + 11; ++y)
            for (int x = x0; x < x0 + 11 * int(chars); ++x)
                if (at(x, y) < 240) return false;
        return true;
    };
    EXPECT_TRUE(text(94, 5, 13));
    EXPECT_TRUE(text(5, 20, std::string_view("Mr Kazoo / Mudlark").size()));
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(text(5, 13 * i + 27, MessageLines[std::size_t(i)].size())) << i;
    EXPECT_EQ(at(5 + 11 * int(MessageLines[9].size()), 144),
              pictureColour(5 + 11 * int(MessageLines[9].size()) - 100, 134));

    using Rgb = std::array<std::uint8_t, 3>;
    // Colour 0 is the background and 240 the lowest text colour; both being white, the glyph cells
    // do not stand out from the empty screen.
    for (int c : {0, 240, 255}) EXPECT_EQ(dac[std::size_t(c)], (Rgb{63, 63, 63})) << c;
    for (int c = 1; c <= 239; ++c) {
        // The fixture's palette: component i of colour c is (3c + i) mod 64.
        EXPECT_EQ(dac[std::size_t(c)],
                  (Rgb{std::uint8_t(3 * c % 64), std::uint8_t((3 * c + 1) % 64),
                       std::uint8_t((3 * c + 2) % 64)}))
            << c;
    }
    // Text colours are the inverse of DacPalette, except that only a third of the second component
    // is taken off: a value of 20 there gives 63 - 6.67, rounded to 56.
    for (int k = 1; k <= 14; ++k) {
        const Rgb expected{std::uint8_t(63 - DacPalette(k, 1)),
                           std::uint8_t(std::nearbyint(63.0 - DacPalette(k, 2) / 3.0)),
                           std::uint8_t(63 - DacPalette(k, 3))};
        EXPECT_EQ(dac[std::size_t(240 + k)], expected) << k;
    }
}

TEST_F(MessageScreen, AMissingPictureIsARunTimeError) {
    platform::machine().dos.setSearchPath({dir.path() / "missing"});
    EXPECT_THROW(messageScreen(), platform::RuntimeError);
    // The marker is there although the screen failed, so it is written before the load that
    // throws.
    EXPECT_TRUE(std::filesystem::exists(marker()));
}

}  // namespace

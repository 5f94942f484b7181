// Glyphs from the sheet into WorkPage: whole characters or none, opaque cells,
// no clipping at the right or the bottom.
#include <gtest/gtest.h>

#include <vector>

#include "display/cell_text.h"
#include "display/pcx.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/show_state.h"
#include "support/glyph_sheet_fixture.h"
#include "support/machine_fixture.h"
#include "support/undrawn_frame.h"

namespace {

using testing_support::glyphPixel;
using testing_support::TempDir;

constexpr std::uint8_t kUntouched = 0xEE;

class CellText : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::startMachine(platform::defaultCostProfile(), dir_.path());
        testing_support::writeGlyphSheet(dir_.path());
        loadPcx16("ARTDI012.PCX", FontPicture);
        WorkPage.memory.fill(kUntouched);
    }

    // The glyph of `code` with its top-left pixel at linear page offset `at`,
    // each glyph row 320 bytes further on, within the 64 KiB block.
    static bool glyphAtOffset(char code, int at) {
        for (int r = 0; r < 11; ++r) {
            for (int c = 0; c < 11; ++c) {
                const auto offset = std::size_t((at + 320 * r + c) & 0xFFFF);
                if (WorkPage.memory[offset] != glyphPixel(code, c, r)) return false;
            }
        }
        return true;
    }
    static std::size_t changedBytes() {
        std::size_t n = 0;
        for (std::size_t i = 0; i < WorkPage.memory.size(); ++i) n += WorkPage.memory[i] != kUntouched;
        return n;
    }

    TempDir dir_;
};

TEST_F(CellText, DrawsWholeCharactersFromColumnZeroAndSkipsThoseLeftOfIt) {
    struct Case {
        const char* text;
        std::int16_t x;
        int first_drawn;  // index of the first character with left >= 0
    };
    const Case cases[] = {
        {"AB", -1, 1},
        {"AB", 0, 0},
        {"AB", -11, 1},
        {"AB", -12, 2},
        {"      coding", -50, 5},  // a heading's first frame: its five leading blanks go
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at " << c.x);
        WorkPage.memory.fill(kUntouched);
        drawCellText(FontPicture, WorkPage, c.text, c.x, 5);
        const std::string_view text = c.text;
        for (std::size_t i = std::size_t(c.first_drawn); i < text.size(); ++i) {
            EXPECT_TRUE(glyphAtOffset(text[i], 5 * 320 + c.x + 11 * int(i))) << "character " << i;
        }
        // Opaque 11 x 11 cells and nothing else: the glyphs' own 0 pixels are written too.
        EXPECT_EQ(changedBytes(), 121 * (text.size() - std::size_t(c.first_drawn)));
    }
}

TEST_F(CellText, RunsOnPastTheRightEdgeAndWrapsPastTheBottomWithinThePage) {
    drawCellText(FontPicture, WorkPage, "A", 315, 0);  // columns 320.. continue at the left of the next rows
    EXPECT_TRUE(glyphAtOffset('A', 315));
    EXPECT_EQ(WorkPage.pixel(0, 1), glyphPixel('A', 5, 0));

    WorkPage.memory.fill(kUntouched);
    drawCellText(FontPicture, WorkPage, "B", 10, 200);  // rows from 205 on wrap round to the top of the segment
    EXPECT_TRUE(glyphAtOffset('B', 200 * 320 + 10));
    EXPECT_EQ(WorkPage.pixel(74, 0), glyphPixel('B', 0, 5));  // 205 * 320 + 10 - 65536

    // A glyph row that would cross the end of the segment is refused whole.
    EXPECT_THROW(drawCellText(FontPicture, WorkPage, "C", 250, 204), platform::RuntimeError);
}

TEST_F(CellText, WithoutASheetItIsARunTimeError) {
    releasePicture(FontPicture);
    EXPECT_THROW(drawCellText(FontPicture, WorkPage, "A", 0, 0), platform::RuntimeError);
}

TEST_F(CellText, UndrawnTextChargesWhatDrawnTextChargesWritesNothingAndFailsAlike) {
    struct Case {
        const char* text;
        std::int16_t x, y;
        bool fails;
    };
    auto& clock = platform::machine().clock;
    for (const Case& c : {Case{"      coding", -50, 10, false}, Case{"AB", 315, 0, false},
                          Case{"B", 10, 200, false}, Case{"C", 250, 204, true}}) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at " << c.x << "," << c.y);
        const std::int64_t start = clock.nowPs();
        auto undrawn = [&c] { testing_support::drawUnseen([&c] { drawCellText(FontPicture, WorkPage, c.text, c.x, c.y); }); };
        if (c.fails) {
            EXPECT_THROW(undrawn(), platform::RuntimeError);
            continue;
        }
        undrawn();
        const std::int64_t undrawn_ps = clock.nowPs() - start;
        EXPECT_EQ(changedBytes(), 0u);
        const std::int64_t drawn_start = clock.nowPs();
        drawCellText(FontPicture, WorkPage, c.text, c.x, c.y);
        EXPECT_EQ(undrawn_ps, clock.nowPs() - drawn_start);
        WorkPage.memory.fill(kUntouched);
    }
}

}  // namespace

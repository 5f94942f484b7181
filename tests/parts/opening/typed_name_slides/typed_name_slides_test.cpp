// The group name typed in on row 20, and the slides that lift the title block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "display/display.h"
#include "parts/opening/opening_fixture.h"
#include "parts/opening/opening_scenes.h"
#include "parts/opening/zb3_logo.h"

namespace {

using opening_test::hiresScreen;
using opening_test::Screen;

using TypedName = opening_test::HiresTest;

// Pixel rows 304..319 hold text row 20.
Screen textRow20() {
    const Screen s = hiresScreen();
    return Screen(s.begin() + 304 * 640, s.begin() + 320 * 640);
}

TEST_F(TypedName, EndsWithTheNameFromColumn28AndTheRestOfTheRowCleared) {
    typeGroupName();
    const Screen typed = hiresScreen();
    clearScreen();
    locateText(20, 28);
    printText("quorvant", false);
    EXPECT_EQ(typed, hiresScreen());
}

// Records text row 20 whenever it has changed at a sync point.
struct RowRecorder : platform::SyncHook {
    std::vector<Screen> rows;
    void onSync() override {
        Screen row = textRow20();
        if (rows.empty() || rows.back() != row) rows.push_back(std::move(row));
    }
};

TEST_F(TypedName, GrowsToColumn80ThenMovesLeftOneColumnPerStep) {
    RowRecorder recorder;
    platform::machine().clock.setHook(&recorder);
    typeGroupName();
    platform::machine().clock.setHook(nullptr);

    // After step k the row holds the first k letters ending in column 80, and
    // from step 9 on "quorvant" alone from column 81 - k: the blank behind it
    // has cleared the cell the previous step's last letter stood in.
    std::size_t seen = 0;
    for (int k = 1; k <= 53; ++k) {
        clearScreen();
        locateText(20, 81 - k);
        printText(std::string_view("quorvant").substr(0, std::min(k, 8)), false);
        const Screen expected = textRow20();
        while (seen < recorder.rows.size() && recorder.rows[seen] != expected) ++seen;
        ASSERT_LT(seen, recorder.rows.size()) << "step " << k << " never shown";
    }
}

class Slides : public opening_test::HiresTest {
  protected:
    // The screen the slides start from: the logo in colour and the typed name.
    void SetUp() override {
        opening_test::HiresTest::SetUp();
        for (int glyph = 1; glyph <= 3; ++glyph) drawLogoGlyph(glyph, LogoPass::Colour);
        locateText(20, 28);
        printText("quorvant ", false);
        before_ = hiresScreen();
    }
    Screen before_;
};

TEST_F(Slides, LeaveTheTitleBlockAtTheTopAndNothingBehind) {
    slideTitleBlock();
    struct Move {
        LogoCell from;
        int to_x, to_y;
    };
    const Move moves[] = {
        {kLogoCells[0], 157, 19},
        {kLogoCells[1], 270, 23},
        {kLogoCells[2], 366, 23},
        {{200, 300, 450, 330}, 200, 160},
    };
    Screen expected(640 * 480, 0);
    for (const Move& m : moves) {
        for (int y = m.from.y1; y <= m.from.y2; ++y) {
            for (int x = m.from.x1; x <= m.from.x2; ++x) {
                expected[(m.to_y + y - m.from.y1) * 640 + m.to_x + x - m.from.x1] =
                    before_[y * 640 + x];
            }
        }
    }
    EXPECT_EQ(hiresScreen(), expected);
}

}  // namespace

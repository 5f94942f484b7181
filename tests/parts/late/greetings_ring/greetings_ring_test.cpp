// The greetings ring: where the text lands, the wobble, the figure and the blink.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "display/page.h"
#include "display/pcx.h"
#include "parts/late/greetings_ring/greetings_fixture.h"
#include "parts/late/greetings_ring/greetings_text.h"
#include "parts/late/greetings_ring/ring_figure.h"
#include "parts/late/greetings_ring/ring_frame.h"
#include "parts/late/greetings_ring/ring_text.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/undrawn_frame.h"

namespace {

using namespace greetings_testing;

class RingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::startMachine(platform::defaultCostProfile(), dir.path());
        ScreenTarget = WorkPage;
    }
    testing_support::TempDir dir;
};

struct MarkerCase {
    std::uint16_t t2;
    float f;
    int x, y;  // where glyph pixel (0, 0) of the first character lands
};

class RingMarker : public RingTest, public ::testing::WithParamInterface<MarkerCase> {};

// Worked by hand from the ring's formulas: u = 108, v = round(40 + sin(18 - f a) b),
// theta = 1.8 - f, radius v + 30, centre (158, 90).
TEST_P(RingMarker, FirstGlyphPixelLandsWhereTheRingFormulasPutIt) {
    const MarkerCase c = GetParam();
    writeMarkerSheet(dir.path());
    loadPcx16("ARTDI012.PCX", FontPicture);
    CountdownTimer::set(2, c.t2);
    drawRingText("#" + std::string(29, ' '), 108, 40, c.f);
    int marked = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (WorkPage.pixel(x, y) != kMarker + 80) continue;
            ++marked;
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
    EXPECT_EQ(marked, 1);
    // Glyph row 1 lies one pixel further in (up, near the bottom of the
    // ring); its 0 is drawn too, in colour 80.
    EXPECT_EQ(WorkPage.pixel(c.x, c.y - 1), 80);
}

INSTANTIATE_TEST_SUITE_P(Cases, RingMarker,
                         ::testing::Values(MarkerCase{0, 0.1f, 150, 154},  // a = 8, b = 5
                                           MarkerCase{0, 0.0f, 143, 154},  // no turn yet
                                           MarkerCase{1000, 0.1f, 150,
                                                      152}));  // a = 10.37, b = 7.60

TEST_F(RingTest, AChannelTwoThatRanOutIsRestartedAndUsedAsZero) {
    EXPECT_FLOAT_EQ(ringWobble(0).a, 8);
    EXPECT_FLOAT_EQ(ringWobble(0).b, 5);
    writeMarkerSheet(dir.path());
    loadPcx16("ARTDI012.PCX", FontPicture);
    CountdownTimer::set(2, 0);
    drawRingText(std::string(30, ' '), 108, 40, 0.1f);
    const std::uint16_t left = CountdownTimer::read(2);
    EXPECT_LE(left, 30000);
    EXPECT_GT(left, 29990);
}

TEST_F(RingTest, EveryRingPixelStaysBetweenRadii52And78) {
    testing_support::writeGlyphSheet(dir.path());
    loadPcx16("ARTDI012.PCX", FontPicture);
    const std::string text = buildGreetingsText();
    // Wobble extremes: b = 8 near t2 = 752, b = 2 near t2 = 2253.
    for (std::uint16_t t2 : {752, 2253, 1000}) {
        for (float f : {0.0f, 0.1f, 0.21f}) {
            WorkPage.clear();
            CountdownTimer::set(2, t2);
            drawRingText(std::string_view(text).substr(60, 30), 108, 40, f);
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) {
                    if (WorkPage.pixel(x, y) < 80) continue;
                    const double d = std::hypot(x - 158.0, y - 90.0);
                    ASSERT_GE(d, 51.0) << x << "," << y;
                    ASSERT_LE(d, 79.0) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(RingTest, AGlyphOutsideTheSheetIsARuntimeError) {
    std::uint8_t palette[48] = {};
    testing_support::writeFile(
        dir.path() / "ARTDI012.PCX",
        testing_support::pcx16(120, 12, std::vector<std::uint8_t>(120 * 12), palette));
    loadPcx16("ARTDI012.PCX", FontPicture);
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "undrawn");
        auto draw = [drawn](const char* text) {
            drawn ? drawRingText(text, 108, 40, 0) : testing_support::drawUnseen([text] { drawRingText(text, 108, 40, 0); });
        };
        EXPECT_NO_THROW(draw("!"));                       // cell 1 of row 0
        EXPECT_THROW(draw("z"), platform::RuntimeError);  // row 3
        EXPECT_THROW(draw("9"), platform::RuntimeError);  // column 25
    }
}

TEST_F(RingTest, FigureSkipsRowZeroColumnsBelow105AndZeros) {
    writeRingPicture(dir.path());
    loadPcx256("ZB3-4.PCX", PictureA);
    WorkPage.memory.fill(200);
    FigureOverlay().draw();
    EXPECT_EQ(WorkPage.pixel(50, 1), 7);
    EXPECT_EQ(WorkPage.pixel(49, 1), 200);    // column 104 is not shown
    EXPECT_EQ(WorkPage.pixel(145, 0), 200);   // nor row 0
    EXPECT_EQ(WorkPage.pixel(264, 89), 12);   // the last column and row are
    EXPECT_EQ(WorkPage.pixel(100, 50), 200);  // 0 is transparent
    EXPECT_EQ(WorkPage.pixel(0, 75), 200);    // the patch is not part of the figure
}

struct BlinkCase {
    std::uint16_t t2;
    bool shown;
};
class RingBlink : public RingTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(RingBlink, PatchShowsFor100MsInEvery2000) {
    writeRingPicture(dir.path());
    loadPcx256("ZB3-4.PCX", PictureA);
    WorkPage.memory.fill(200);
    CountdownTimer::set(2, GetParam().t2);
    pasteBlink();
    if (GetParam().shown) {
        EXPECT_EQ(WorkPage.pixel(131, 56), 0);  // zeros are copied
        EXPECT_EQ(WorkPage.pixel(132, 56), kPatchColour);
        EXPECT_EQ(WorkPage.pixel(187, 77), kPatchColour);
    } else {
        EXPECT_EQ(WorkPage.pixel(131, 56), 200);
        EXPECT_EQ(WorkPage.pixel(187, 77), 200);
    }
    EXPECT_EQ(WorkPage.pixel(130, 56), 200);
    EXPECT_EQ(WorkPage.pixel(188, 77), 200);
    EXPECT_EQ(WorkPage.pixel(131, 78), 200);
}

INSTANTIATE_TEST_SUITE_P(Cases, RingBlink,
                         ::testing::Values(BlinkCase{2099, true}, BlinkCase{2100, false},
                                           BlinkCase{2000, true}, BlinkCase{1999, false},
                                           BlinkCase{0, true}));

TEST_F(RingTest, AFigurePictureNarrowerThanTheScreenIsARuntimeError) {
    // Read as 320 pixels a row, a 200 x 200 picture's data ends at row 125.
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "undrawn");
        auto frame = [drawn](auto&& draw) { drawn ? draw() : testing_support::drawUnseen(draw); };
        writeRingPicture(dir.path(), 200, 200);
        loadPcx256("ZB3-4.PCX", PictureA);
        EXPECT_THROW(frame([] { FigureOverlay().draw(); }), platform::RuntimeError);
        // Too short for the patch: the copy is refused.
        writeRingPicture(dir.path(), 320, 80);
        loadPcx256("ZB3-4.PCX", PictureA);
        EXPECT_NO_THROW(frame([] { FigureOverlay().draw(); }));
        CountdownTimer::set(2, 2050);
        EXPECT_THROW(frame([] { pasteBlink(); }), platform::RuntimeError);
    }
}

struct RingFrameEnd {
    std::int64_t at_ps;
    std::uint64_t channel2_reads;
    std::uint16_t channel2_left;
    std::vector<std::uint8_t> page, screen;
};

class UnseenRingFrame : public RingTest, public ::testing::WithParamInterface<std::uint16_t> {
  protected:
    RingFrameEnd run(platform::SyncHook* hook) {
        testing_support::startMachine(platform::defaultCostProfile(), dir.path());
        ScreenTarget = WorkPage;
        loadPcx256("ZB3-4.PCX", PictureA);
        loadPcx16("ARTDI012.PCX", FontPicture);
        auto& m = platform::machine();
        m.clock.setHook(hook);
        CountdownTimer::set(2, GetParam());
        ringFrame(std::string_view(text).substr(40, 30), 108, 40, false);
        m.clock.setHook(nullptr);
        const std::uint8_t* page = WorkPage.memory.data();
        const std::uint8_t* screen = screenMemory().data();
        return {m.clock.nowPs(), CountdownTimer::readCount(2), CountdownTimer::read(2),
                {page, page + 64000}, {screen, screen + 64000}};
    }
    const std::string text = buildGreetingsText();
};

// The undrawn sub-frames charge what the drawn ones do, read and restart
// channel 2 alike, and the last one leaves the same page and screen.
TEST_P(UnseenRingFrame, EndsAtTheSameTimeOnTheSamePicture) {
    writeRingPicture(dir.path());
    testing_support::writeGlyphSheet(dir.path());
    const RingFrameEnd drawn = run(nullptr);
    NobodyLooks nobody;
    const RingFrameEnd unseen = run(&nobody);
    EXPECT_EQ(unseen.at_ps, drawn.at_ps);
    EXPECT_EQ(unseen.channel2_reads, drawn.channel2_reads);
    EXPECT_EQ(unseen.channel2_left, drawn.channel2_left);
    EXPECT_TRUE(unseen.page == drawn.page);
    EXPECT_TRUE(unseen.screen == drawn.screen);
}

// Channel 2 at: the blink shown throughout, never, and running out (restarted) on the way.
INSTANTIATE_TEST_SUITE_P(Cases, UnseenRingFrame, ::testing::Values(2095, 1500, 40));

}  // namespace

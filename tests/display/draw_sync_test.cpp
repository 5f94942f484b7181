// A host stop raised at a sync point inside a drawing primitive reaches the
// caller as an exception (the charge for the drawn pixels is such a point).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "display/display.h"
#include "display/draw.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

struct StoppingHook : platform::SyncHook {
    void onSync() override { throw platform::HostStop{platform::HostStop::Reason::TimeLimit}; }
};

class DrawSync : public testing_support::MachineTest {
protected:
    void TearDown() override { platform::machine().clock.setHook(nullptr); }
    StoppingHook hook;
};

TEST_F(DrawSync, HostStopDuringAPrimitiveUnwindsToTheCaller) {
    setDisplayMode(DisplayMode::Graphics640x480);
    platform::machine().clock.setHook(&hook);
    // Each of these charges more than a sync quantum for its pixels.
    EXPECT_THROW(drawLine(0, 0, 639, 479, 15), platform::HostStop);
    EXPECT_THROW(drawCircle(320, 240, 200, 15), platform::HostStop);
    EXPECT_THROW(drawCircle(320, 240, 200, 15, Arc{0.0f, 3.0f}), platform::HostStop);
}

// Notes when each sync point comes and how many rows of the box are filled by then.
struct RowWatch : platform::SyncHook {
    std::vector<std::pair<std::int64_t, int>> seen;
    void onSync() override {
        int rows = 0;
        while (rows < 480 && screenPixel(100, rows) == 6) ++rows;
        seen.emplace_back(platform::machine().clock.nowPs(), rows);
    }
};

// fillBox charges its rows in batches; the host must still meet it at the
// moment and the row it would meet it at if every row were charged alone.
TEST_F(DrawSync, AFilledBoxMeetsTheHostAfterTheSameRowsAsRowByRow) {
    setDisplayMode(DisplayMode::Graphics640x480);
    auto watch = [](bool whole) {
        testing_support::startMachine();
        setDisplayMode(DisplayMode::Graphics640x480);
        platform::machine().clock.charge(123'456'789);  // not on a quantum
        RowWatch rows;
        platform::machine().clock.setHook(&rows);
        if (whole) {
            fillBox(0, 0, 200, 479, 6);
        } else {
            for (int y = 0; y <= 479; ++y) fillBox(0, y, 200, y, 6);
        }
        platform::machine().clock.setHook(nullptr);
        return rows.seen;
    };
    const auto whole = watch(true), row_by_row = watch(false);
    EXPECT_GT(whole.size(), 50u);
    EXPECT_EQ(whole, row_by_row);
}

// Notes when each sync point comes and a checksum of the screen then.
struct ScreenWatch : platform::SyncHook {
    std::vector<std::pair<std::int64_t, std::uint64_t>> seen;
    void onSync() override {
        auto& vga = platform::machine().vga;
        const bool hires = vga.mode() == platform::VideoMode::Mode12h;
        const std::uint8_t* p = hires ? vga.hiresData() : vga.video().data();
        std::uint64_t sum = 0;
        for (int i = 0; i < (hires ? 640 * 480 : 64000); ++i) sum = sum * 31 + p[i];
        seen.emplace_back(platform::machine().clock.nowPs(), sum);
    }
};

// A run of boxes fills and charges them as fillBox one by one does: the same
// pixels, and the host met at the same moments on the same screen, for runs
// on the screen, crossing its edges either way and wholly off it, that pass
// sync points or not.
TEST_F(DrawSync, ARunOfBoxesIsFilledAndMeetsTheHostAsBoxByBox) {
    struct Case {
        DisplayMode mode;
        BoxRun run;
    };
    const Case cases[] = {
        {DisplayMode::Graphics320x200, {300, 0, -5, 4, 4, 60}},       // the mosaic's diagonal, off the bottom
        {DisplayMode::Graphics320x200, {-30, -30, 7, 3, 9, 60}},      // in from the top left, out at the right
        {DisplayMode::Graphics320x200, {10, 100, 0, 0, 2, 5}},        // one box five times
        {DisplayMode::Graphics320x200, {400, 50, 1, 1, 3, 10}},       // off the screen
        {DisplayMode::Graphics320x200, {50, 50, 6, -2, -4, 30}},      // corners swapped
        {DisplayMode::Graphics640x480, {0, 0, 20, 15, 30, 40}},       // several sync points
        {DisplayMode::Graphics640x480, {600, 470, -16, -12, 15, 45}}, // in from the bottom right
    };
    for (const Case& c : cases) {
        for (std::int64_t offset : {std::int64_t(0), std::int64_t(123'456'789), std::int64_t(999'999'999)}) {
            SCOPED_TRACE(::testing::Message() << c.run.x << "," << c.run.y << " step " << c.run.dx << "," << c.run.dy
                                              << " size " << c.run.size << ", offset " << offset);
            auto watch = [&c, offset](bool as_run) {
                testing_support::startMachine();
                setDisplayMode(c.mode);
                platform::machine().clock.charge(offset);
                ScreenWatch screen;
                platform::machine().clock.setHook(&screen);
                auto colour = [](int x, int y) { return 1 + (x * 7 + y * 3) % 13; };
                if (as_run) {
                    fillBoxRun(c.run, colour);
                } else {
                    for (int i = 0; i < c.run.count; ++i) {
                        const int x = c.run.x + i * c.run.dx, y = c.run.y + i * c.run.dy;
                        fillBox(x, y, x + c.run.size, y + c.run.size, colour(x, y));
                    }
                }
                platform::machine().clock.setHook(nullptr);
                screen.onSync();  // and the screen at the end
                return screen.seen;
            };
            EXPECT_EQ(watch(true), watch(false));
        }
    }
}

}  // namespace

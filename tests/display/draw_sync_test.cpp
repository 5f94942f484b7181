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

}  // namespace

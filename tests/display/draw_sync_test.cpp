// A host stop raised at a sync point inside a drawing primitive reaches the
// caller as an exception (the charge for the drawn pixels is such a point).
#include <gtest/gtest.h>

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

}  // namespace

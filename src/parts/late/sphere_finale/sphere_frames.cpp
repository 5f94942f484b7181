#include "parts/late/sphere_finale/sphere_frames.h"

#include "display/frame_scope.h"
#include "display/page.h"
#include "display/unseen_frame.h"
#include "parts/late/sphere_finale/sphere_monitor.h"
#include "parts/late/sphere_finale/sphere_wire.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

// A frame lasts far less than the unseen margin, in which channel 1 falls by
// at most this much (one count every 0.999 ms).
constexpr int kMarginCounts = int(kUnseenMarginPs / platform::MachineClock::kPsPerMs) + 2;

}  // namespace

void sphereFrames(SphereTables& tables) {
    float theta = 0;
    std::uint16_t t2;
    int previous_t2 = -1;  // none before the first frame
    do {
        // Another frame follows when the previous one's second read leaves
        // more than a margin above the end, so that this one's is not below
        // it either. The next frame copies all of BackPage into WorkPage,
        // draws into WorkPage and copies all of it to the screen.
        FrameScope frame(previous_t2 - kSphereFramesEndBelow > kMarginCounts);
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        const std::uint16_t t = CountdownTimer::read(1);
        const float r = float((32767 - t) / 1500.0);
        projectSphere(tables, theta);
        theta = r;
        drawSphere(tables);
        t2 = CountdownTimer::read(1);
        drawMonitor(t2);
        blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
        previous_t2 = t2;
    } while (t2 >= kSphereFramesEndBelow);
}

/*
 * Builds each frame in WorkPage from a fresh background, then the sphere, then the monitor, whose
 * shrunken picture therefore includes the sphere.
 */
#include "parts/late/sphere_frames.h"

#include "display/page.h"
#include "driver/countdown_timer.h"
#include "driver/show_driver.h"
#include "parts/late/sphere_monitor.h"
#include "parts/late/sphere_wire.h"

void sphereFrames(SphereTables& tables) {
    float theta = 0;
    std::uint16_t t2;
    do {
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        const std::uint16_t t = CountdownTimer::read(1);
        const float r = float(32767 - t) / 1500;
        projectSphere(tables, theta);
        // At t = 31267 this stores 1 radian, which the next frame's projection uses.
        theta = r;
        drawSphere(tables);
        t2 = CountdownTimer::read(1);
        drawMonitor(t2);
        blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
    } while (t2 >= kSphereFramesEndBelow);
}

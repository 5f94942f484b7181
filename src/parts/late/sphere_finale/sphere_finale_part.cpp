#include "parts/late/sphere_finale/sphere_finale_part.h"

#include "display/display.h"
#include "display/page.h"
#include "parts/late/sphere_finale/sphere_collapse.h"
#include "parts/late/sphere_finale/sphere_frames.h"
#include "parts/late/sphere_finale/sphere_points.h"
#include "stage/countdown_timer.h"
#include "stage/show_exit.h"
#include "stage/show_state.h"

void sphereFinalePart() {
    clearScreen();
    resetPalette();  // the sphere draws in the default palette's grey ramp
    ScreenTarget = WorkPage;
    {  // the tables live until the collapse is over
        SphereTables tables;
        buildSphere(tables);
        CountdownTimer::set(1, 32767);
        sphereFrames(tables);
        collapseScreen();
    }
    quitShow();
}

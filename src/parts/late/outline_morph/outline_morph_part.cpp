#include "parts/late/outline_morph/outline_morph_part.h"

#include "display/display.h"
#include "display/draw.h"
#include "display/frame_scope.h"
#include "display/page.h"
#include "parts/late/outline_morph/shape_table.h"
#include "parts/late/outline_tables.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

namespace {

// Colours 0..63 of the backdrop give way to the trail's grey ramp.
void blankLowColours() {
    for (std::size_t i = 0; i < 64000; ++i) {
        if (BackPage.memory[i] < 64) BackPage.memory[i] = 0;
    }
    auto& m = platform::machine();
    m.chargeEach(m.cost().ram_byte_copied, 64000);
}

// Every point of the target and of all trail levels at the centre: the first
// morph grows out of it.
void startAtCentre() {
    OutlineTables& o = *MorphTables;
    for (int i = 1; i <= 24; ++i) {
        o.X[i] = 160;
        o.Y[i] = 100;
        for (int j = 1; j <= 30; ++j) {
            o.TX[j][i] = 160;
            o.TY[j][i] = 100;
        }
    }
}

void takeNextShape(const OutlineShape& shape) {
    OutlineTables& o = *MorphTables;
    for (int i = 1; i <= 24; ++i) {
        o.prevX[i] = o.X[i];
        o.X[i] = shape.x[std::size_t(i - 1)];
    }
    for (int i = 1; i <= 24; ++i) {
        o.prevY[i] = o.Y[i];
        o.Y[i] = shape.y[std::size_t(i - 1)];
    }
}

// One 1000 ms morph to the target; false when a key ended it.
bool morphToTarget() {
    OutlineTables& o = *MorphTables;
    for (int i = 1; i <= 24; ++i) {
        o.dX[i] = float(o.X[i] - o.prevX[i]);
        o.dY[i] = float(o.Y[i] - o.prevY[i]);
    }
    CountdownTimer::set(1, 1000);
    int level = 0;
    do {
        // Another frame follows unless the level is 100 or a key ends this
        // one; keys come only when the host looks, so none waiting now means
        // none at the poll. The next frame copies BackPage over all of
        // WorkPage and WorkPage over the whole screen.
        FrameScope frame;
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        level = morphLevel(CountdownTimer::read(1));
        frame.decide(level < 100 && platform::machine().keyboard.size() == 0);
        placeOutline(level);
        drawTrail();
        blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
        if (!pollKey().empty()) return false;
    } while (level < 100);
    return true;
}

}  // namespace

void outlineMorphPart() {
    createOutlineTables();
    blankLowColours();
    blockCopy(BackPage.at(0), screenAt(0), 64000, 0);
    for (int k = 0; k <= 63; ++k) writeDacEntry(k, k, k, k);
    startAtCentre();
    ScreenTarget = WorkPage;

    for (const OutlineShape& shape : ShapeTable) {
        takeNextShape(shape);
        if (MorphTables->X[1] == 0) return;  // an X of 0 first ends the sequence
        if (!morphToTarget()) return;
    }
}

#include "parts/late/outline_tables.h"

#include "display/numeric.h"
#include "display/page.h"

std::unique_ptr<OutlineTables> MorphTables;

void createOutlineTables() { MorphTables = std::make_unique<OutlineTables>(); }

void releaseOutlineTables() { MorphTables.reset(); }

int morphLevel(std::uint16_t t) { return numeric::roundInt((1000 - t) / 10.0); }

void placeOutline(int level) {
    OutlineTables& o = *MorphTables;
    for (int i = 1; i <= 24; ++i) {
        o.TX[1][i] = std::int16_t(o.prevX[i] + numeric::floorInt(level * o.dX[i] / 100));
        o.TY[1][i] = std::int16_t(o.prevY[i] + numeric::floorInt(level * o.dY[i] / 100));
    }
}

namespace {

// Levels 30 down to 1, each segment handed to `segment` with its colour, each
// point moved up one level right after the segment that ends at it.
template <typename Segment>
void walkTrail(Segment&& segment) {
    OutlineTables& o = *MorphTables;
    for (int j = 30; j >= 1; --j) {
        const std::int16_t colour = std::int16_t(63 - 2 * j);
        for (int i = 1; i <= 24; ++i) {
            // Point i - 1 has already moved up: the segment joins it to level
            // j - 1's copy, and level 1 alone is drawn unmixed.
            if (i > 1) segment(o.TX[j][i], o.TY[j][i], o.TX[j][i - 1], o.TY[j][i - 1], colour);
            if (j > 1) {
                o.TX[j][i] = o.TX[j - 1][i];
                o.TY[j][i] = o.TY[j - 1][i];
            }
        }
        segment(o.TX[j][24], o.TY[j][24], o.TX[j][1], o.TY[j][1], colour);
    }
}

}  // namespace

void drawTrail() {
    walkTrail([](std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour) {
        pageLine(x1, y1, x2, y2, colour);
    });
}

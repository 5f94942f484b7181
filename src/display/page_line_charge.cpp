#include "display/page_line_charge.h"

#include <algorithm>
#include <cstdlib>

#include "display/page.h"
#include "platform/machine.h"

PageLineCharges::PageLineCharges() {
    // What ScreenTarget's chargePokes charges for one pixel.
    const auto& cost = platform::machine().cost();
    pixel_ps_ = ScreenTarget.block().kind() == platform::MemoryKind::Video ? cost.video_byte_written
                                                                            : cost.ram_byte_copied;
}

void PageLineCharges::line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                           std::int16_t colour) {
    auto inside = [](int x, int y) { return x >= 0 && x < 320 && y >= 0 && y < 200; };
    if (inside(x1, y1) && inside(x2, y2)) {
        charge(pixel_ps_ * (std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1));
    } else {
        flush();
        pageLine(x1, y1, x2, y2, colour);
    }
}

#include "display/page_line_charge.h"

#include "platform/machine.h"

PageLineCharges::PageLineCharges() {
    // What ScreenTarget's chargePokes charges for one pixel.
    const auto& cost = platform::machine().cost();
    pixel_ps_ = ScreenTarget.block().kind() == platform::MemoryKind::Video ? cost.video_byte_written
                                                                            : cost.ram_byte_copied;
}

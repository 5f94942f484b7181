#pragma once
// How much machine time each platform operation takes. The profiles stand in
// for the processor and video card the show was written for.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// Costs in picoseconds, so that sums stay exact integers.
struct CostProfile {
    std::string_view name;
    std::string_view description;
    std::int64_t video_byte_written;
    std::int64_t video_byte_read;
    std::int64_t ram_byte_copied;
    std::int64_t dac_entry_written;
    std::int64_t hires_pixel_drawn;  // a line or circle pixel in 640 x 480
    std::int64_t pixel_filled;       // flood fill, filled boxes
    std::int64_t rect_pixel_saved;   // saveRect
    std::int64_t rect_pixel_restored;
    std::int64_t character_printed_low;   // 320 x 200 and text mode
    std::int64_t character_printed_high;  // 640 x 480, drawn pixel by pixel by the BIOS
    std::int64_t timer_read;
    std::int64_t clock_read;
    std::int64_t key_poll;
    std::int64_t spin_iteration;  // one pass of an empty counting loop
};

std::span<const CostProfile> costProfiles();
std::optional<CostProfile> findCostProfile(std::string_view name);
const CostProfile& defaultCostProfile();

}  // namespace platform

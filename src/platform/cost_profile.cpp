#include "platform/cost_profile.h"

#include <array>

namespace platform {
namespace {

constexpr std::int64_t us(double microseconds) {
    return static_cast<std::int64_t>(microseconds * 1e6 + 0.5);
}

constexpr CostProfile kTarget{
    .name = "default",
    .description = "the 486 with a plain VGA card the show was written for",
    .video_byte_written = us(0.12),
    .video_byte_read = us(1.0),
    .ram_byte_copied = us(0.02),
    .dac_entry_written = us(1.0),
    .hires_pixel_drawn = us(18.0),
    .pixel_filled = us(1.5),
    .rect_pixel_saved = us(0.25),
    .rect_pixel_restored = us(0.8),
    .character_printed_low = us(50.0),
    .character_printed_high = us(1500.0),
    .timer_read = us(2.0),
    .clock_read = us(20.0),
    .key_poll = us(5.0),
    .spin_iteration = us(1.5),
};

constexpr CostProfile halve(CostProfile p, std::string_view name, std::string_view description) {
    p.name = name;
    p.description = description;
    for (std::int64_t* cost :
         {&p.video_byte_written, &p.video_byte_read, &p.ram_byte_copied, &p.dac_entry_written,
          &p.hires_pixel_drawn, &p.pixel_filled, &p.rect_pixel_saved, &p.rect_pixel_restored,
          &p.character_printed_low, &p.character_printed_high, &p.timer_read, &p.clock_read,
          &p.key_poll, &p.spin_iteration}) {
        *cost /= 2;
    }
    return p;
}

// Drawing is free; each poll of the timer, the clock or the keyboard takes a
// millisecond, the countdown channels' own resolution, so that simulated time
// moves while the show waits and a timed part draws at most one frame per
// millisecond (with polls of a microsecond, a 30 s part drew 30 million).
constexpr CostProfile kUnpaced{
    .name = "unpaced",
    .description = "no drawing costs: untimed sequences finish at once",
    .video_byte_written = 0,
    .video_byte_read = 0,
    .ram_byte_copied = 0,
    .dac_entry_written = 0,
    .hires_pixel_drawn = 0,
    .pixel_filled = 0,
    .rect_pixel_saved = 0,
    .rect_pixel_restored = 0,
    .character_printed_low = 0,
    .character_printed_high = 0,
    .timer_read = us(1000.0),
    .clock_read = us(1000.0),
    .key_poll = us(1000.0),
    .spin_iteration = 0,
};

const std::array<CostProfile, 3> kProfiles{
    kTarget,
    halve(kTarget, "fast", "a machine twice as fast as the target"),
    kUnpaced,
};

}  // namespace

std::span<const CostProfile> costProfiles() { return kProfiles; }

std::optional<CostProfile> findCostProfile(std::string_view name) {
    for (const CostProfile& p : kProfiles) {
        if (p.name == name) return p;
    }
    return std::nullopt;
}

const CostProfile& defaultCostProfile() { return kProfiles[0]; }

}  // namespace platform

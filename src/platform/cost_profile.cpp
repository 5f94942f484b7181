#include "platform/cost_profile.h"

#include <array>

namespace platform {
namespace {

constexpr std::int64_t us(double microseconds) {
    return static_cast<std::int64_t>(microseconds * 1e6 + 0.5);
}

// Where a cost was tuned by watching, the reason stands beside it.
constexpr CostProfile kTarget{
    .name = "default",
    .description = "the 486 with a local-bus VGA card the show was written for",
    // 20 MB/s, a local-bus card (they wrote 15 to 25 MB/s; an ISA card's
    // 8 MB/s made a page copy 7.7 ms, so the credits' frames came too seldom
    // to set every letter down and each greetings-ring window took 93 ms).
    .video_byte_written = us(0.05),
    .video_byte_read = us(1.0),  // paces the silent screen's scroller and the closing roll
    .ram_byte_copied = us(0.02),
    .dac_entry_written = us(1.0),
    // 600 rosette circles in about 2.5 s, each letter ball's moves in 0.3 s.
    .hires_pixel_drawn = us(18.0),
    .pixel_filled = us(1.5),           // the logo's background fill a visible sweep of 0.46 s
    .rect_pixel_saved = us(0.25),
    .rect_pixel_restored = us(0.8),    // the block slides in 0.2 to 0.35 s
    .character_printed_low = us(50.0),
    // The BIOS draws each of a character's 128 pixels: the group name's letters
    // appear one by one (typing 0.74 s).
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

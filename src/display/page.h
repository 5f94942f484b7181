#pragma once
// Off-screen pages, the byte copy between locations, the direct pixel target
// and the two routines that draw straight into it.
#include <algorithm>
#include <cstdint>

#include "display/byte_run.h"
#include "display/frame_scope.h"
#include "platform/machine.h"
#include "platform/memory_block.h"

// A 320 x 200 image, pixel (x, y) at byte y * 320 + x. The block is 64 KiB
// like a real-mode segment, so any 16-bit offset stays inside it.
struct Page {
    Page();
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    platform::MemoryBlock memory{65536};

    platform::Location at(std::int64_t offset) { return {&memory, offset}; }
    std::uint8_t pixel(int x, int y) const {
        if (chargeOnly()) readInUndrawnFrame("Page::pixel");
        return memory[std::size_t(y * 320 + x)];
    }
    void clear() {
        if (chargeOnly()) return skipDrawing();
        memory.fill(0);
    }
};

// The visible 320 x 200 screen (mode 13h video memory) at an offset.
platform::Location screenAt(std::int64_t offset);
platform::MemoryBlock& screenMemory();

// Copies `count` bytes one at a time; forward (direction 0) upward from the
// locations, backward downward from them (they then name the last bytes). A
// range that leaves its block is a run-time error; nothing is copied then.
void blockCopy(platform::Location source, platform::Location destination, std::uint16_t count,
               int direction);
// The bytes of a blockCopy whose ranges were checked and which was charged.
void copyChargedBytes(platform::Location source, platform::Location destination, std::uint16_t count,
                      int direction);
// Copies the bytes that are not 0 of `rows` rows of `width` bytes, `stride`
// apart from `source`, to rows 320 apart from `destination`, charged as a
// copy of all of them; ranges are checked as blockCopy checks them.
void copyOpaqueRows(platform::Location source, int stride, platform::Location destination, int width, int rows);
// Writes `value` to `rows` runs of `count` bytes, 320 apart from `destination`,
// charged as copied bytes; ranges are checked as blockCopy checks them.
void fillRows(platform::Location destination, int count, int rows, std::uint8_t value);

// A pixel of ScreenTargetRef::pokeEach: what pokePixel(x, y, value) writes at
// y * 320 + x.
struct Poke {
    std::uint32_t offset;
    std::uint8_t value;
};

// One of ScreenTargetRef::fillEach: `rows` runs of `count` pokes of `value`,
// 320 bytes apart, from `offset` on.
struct RowFill {
    std::uint32_t offset, count;
    int rows;
    std::uint8_t value;
};

// What pokePixel, peekPixel, clippedBox and pageLine address: the screen or a page.
class ScreenTargetRef {
public:
    ScreenTargetRef& operator=(Page& page) { return point(page.memory); }
    ScreenTargetRef& operator=(platform::MemoryBlock& block) { return point(block); }
    // The target's bytes, to read them or write many pixels at once.
    platform::MemoryBlock& block() const {
        if (chargeOnly()) readInUndrawnFrame("ScreenTarget.block");
        return *block_;
    }
    // The bytes for a loop that writes pixels itself, or nullptr in charge-only
    // mode (display/frame_scope.h): the loop then only counts its pokes.
    std::uint8_t* pixelsToWrite() {
        if (!chargeOnly()) return block_->data();
        skipDrawing();
        return nullptr;
    }
    bool isScreen() const;
    void poke(std::uint32_t offset, std::uint8_t value) {
        if (chargeOnly()) {
            skipDrawing();
        } else {
            (*block_)[offset & 0xFFFF] = value;
        }
        ++pokes_;
    }
    std::uint8_t peek(std::uint32_t offset) const {
        if (chargeOnly()) readInUndrawnFrame("ScreenTarget.peek");
        return (*block_)[offset & 0xFFFF];
    }
    // `count` pokes of one value from `offset` on, as one run of bytes.
    void fill(std::uint32_t offset, std::uint32_t count, std::uint8_t value) {
        offset &= 0xFFFF;
        if (chargeOnly()) {
            skipDrawing();
        } else if (std::size_t(offset) + count > block_->size()) {
            return fillWrapping(offset, count, value);
        } else {
            fillRun(block_->data() + offset, value, count);
        }
        pokes_ += count;
    }
    // pokePixel for each in turn; those whose charges reach no sync point are
    // charged together.
    void pokeEach(const Poke* pokes, int count) {
        // In charge-only mode, charges that reach no sync point before the
        // last are made here at once: the orbits' dots charge thousands.
        if (frame_mode::current == frame_mode::Mode::Undrawn && pokes_ == 0) {
            auto& clock = platform::machine().clock;
            const std::int64_t each = pokeCostPs();
            if (clock.chargesToSync(each, count) == count) return clock.charge(each * count);
        }
        writeEach(pokes, count);
    }
    // `rows` runs of `count` pokes, 320 bytes apart, from `offset` on.
    void fillRows(std::uint32_t offset, std::uint32_t count, int rows, std::uint8_t value) {
        if (rows <= 0) return;
        if (!chargeOnly()) return writeRows(offset, count, rows, value);
        skipDrawing();
        pokes_ += std::int64_t(count) * rows;
    }
    // fillRows for each in turn.
    void fillEach(const RowFill* fills, int count);
    // Loops that write many pixels keep pixelsToWrite() and their count in
    // locals (a byte store could alias this object's members) and report the
    // count here, to be charged with the next chargePokes.
    void countPokes(std::int64_t n) { pokes_ += n; }
    // What one poke into the target costs.
    std::int64_t pokeCostPs() const {
        const auto& cost = platform::machine().cost();
        return block_->kind() == platform::MemoryKind::Video ? cost.video_byte_written : cost.ram_byte_copied;
    }
    // Charges the pixels written since the last call.
    void chargePokes() {
        if (pokes_ == 0) return;
        const std::int64_t n = pokes_;
        pokes_ = 0;
        platform::machine().chargeEach(pokeCostPs(), n);
    }

private:
    ScreenTargetRef& point(platform::MemoryBlock& block);
    void writeEach(const Poke* pokes, int count);
    void writeRows(std::uint32_t offset, std::uint32_t count, int rows, std::uint8_t value);
    void fillWrapping(std::uint32_t offset, std::uint32_t count, std::uint8_t value);
    platform::MemoryBlock* block_ = nullptr;
    std::int64_t pokes_ = 0;
};
extern ScreenTargetRef ScreenTarget;

inline void pokePixel(int x, int y, int colour) {
    ScreenTarget.poke(std::uint32_t(y * 320 + x), std::uint8_t(colour));
    ScreenTarget.chargePokes();
}
int peekPixel(int x, int y);
// A box clipped to columns 52..319 and rows 0..199.
inline void clippedBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour) {
    if (x2 < 52 || y2 < 0 || x1 > 319 || y1 > 199) return;
    const int left = x1 < 52 ? 52 : x1, top = y1 < 0 ? 0 : y1;
    const int right = x2 > 319 ? 319 : x2, bottom = y2 > 199 ? 199 : y2;
    if (left <= right) {
        ScreenTarget.fillRows(std::uint32_t(top * 320 + left), std::uint32_t(right - left + 1), bottom - top + 1,
                              std::uint8_t(colour));
    }
    ScreenTarget.chargePokes();
}
// A line from (x1, y1) to (x2, y2), the points on the page only.
void drawPageLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour);
inline void pageLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour) {
    // In charge-only mode a line with both ends on the page is charged for
    // one point a step of its longer side, here: the trails charge thousands.
    auto on_page = [](int x, int y) { return unsigned(x) < 320u && unsigned(y) < 200u; };
    if (frame_mode::current == frame_mode::Mode::Undrawn && on_page(x1, y1) && on_page(x2, y2)) {
        const int dx = x2 - x1, dy = y2 - y1;
        ScreenTarget.countPokes(std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) + 1);
        return ScreenTarget.chargePokes();
    }
    drawPageLine(x1, y1, x2, y2, colour);
}

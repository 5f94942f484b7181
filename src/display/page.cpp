#include "display/page.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/errors.h"
#include "platform/machine.h"

using platform::Location;
using platform::machine;
using platform::MemoryKind;

ScreenTargetRef ScreenTarget = [] {
    ScreenTargetRef target;
    target = screenMemory();
    return target;
}();

platform::MemoryBlock& screenMemory() { return machine().vga.video(); }

Location screenAt(std::int64_t offset) { return {&screenMemory(), offset}; }

namespace {

bool inside(const Location& l, std::int64_t first, std::int64_t count) {
    return l.block && first >= 0 && first + count <= std::int64_t(l.block->size());
}

std::int64_t copyCost(const Location& source, const Location& destination, std::int64_t count) {
    const auto& cost = machine().cost();
    std::int64_t each = destination.block->kind() == MemoryKind::Video ? cost.video_byte_written
                                                                         : cost.ram_byte_copied;
    if (source.block->kind() == MemoryKind::Video) each += cost.video_byte_read;
    return each * count;
}

}  // namespace

namespace {

struct CopyRange {
    std::int64_t source_first, destination_first;
};

CopyRange checkedRange(const Location& source, const Location& destination, std::int64_t n, int direction) {
    const CopyRange r{direction == 0 ? source.offset : source.offset - n + 1,
                      direction == 0 ? destination.offset : destination.offset - n + 1};
    if (!inside(source, r.source_first, n) || !inside(destination, r.destination_first, n)) {
        throw platform::RuntimeError("block copy outside its memory");
    }
    return r;
}

}  // namespace

void blockCopy(Location source, Location destination, std::uint16_t count, int direction) {
    if (count == 0) return;
    const std::int64_t n = count;
    const CopyRange r = checkedRange(source, destination, n, direction);
    const std::int64_t src_first = r.source_first, dst_first = r.destination_first;
    std::uint8_t* src = source.block->data() + src_first;
    std::uint8_t* dst = destination.block->data() + dst_first;
    const bool overlapping = source.block == destination.block && src_first < dst_first + n &&
                             dst_first < src_first + n && src_first != dst_first;
    if (!overlapping) {
        std::memcpy(dst, src, std::size_t(n));
    } else if (direction == 0) {
        // Forward byte by byte: a destination above the source repeats the
        // source's first bytes, as the original loop did.
        for (std::int64_t i = 0; i < n; ++i) dst[i] = src[i];
    } else {
        for (std::int64_t i = n - 1; i >= 0; --i) dst[i] = src[i];
    }
    machine().charge(copyCost(source, destination, n));
}

void chargeBlockCopy(Location source, Location destination, std::uint16_t count, int direction) {
    if (count == 0) return;
    checkedRange(source, destination, count, direction);
    machine().charge(copyCost(source, destination, count));
}

ScreenTargetRef& ScreenTargetRef::point(platform::MemoryBlock& block) {
    if (block_) chargePokes();
    block_ = &block;
    return *this;
}

bool ScreenTargetRef::isScreen() const { return block_ == &screenMemory(); }

void ScreenTargetRef::fillRows(std::uint32_t offset, std::uint32_t count, int rows, std::uint8_t value) {
    if (rows <= 0) return;
    offset &= 0xFFFF;
    if (std::size_t(offset) + std::size_t(rows - 1) * 320 + count > block_->size()) {
        for (int r = 0; r < rows; ++r) fill(offset + std::uint32_t(r) * 320, count, value);
        return;
    }
    std::uint8_t* p = block_->data() + offset;
    for (int r = 0; r < rows; ++r, p += 320) fillRun(p, value, count);
    pokes_ += std::int64_t(count) * rows;
}

void ScreenTargetRef::fillWrapping(std::uint32_t offset, std::uint32_t count, std::uint8_t value) {
    for (std::uint32_t i = 0; i < count; ++i) poke(offset + i, value);  // wraps like single pokes
}

void ScreenTargetRef::chargePokes() {
    if (pokes_ == 0) return;
    const auto& cost = machine().cost();
    const std::int64_t each =
        block_->kind() == MemoryKind::Video ? cost.video_byte_written : cost.ram_byte_copied;
    const std::int64_t n = pokes_;
    pokes_ = 0;
    machine().chargeEach(each, n);
}

void pokePixel(int x, int y, int colour) {
    ScreenTarget.poke(std::uint32_t(y * 320 + x), std::uint8_t(colour));
    ScreenTarget.chargePokes();
}

int peekPixel(int x, int y) { return ScreenTarget.peek(std::uint32_t(y * 320 + x)); }

void clippedBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                std::int16_t colour) {
    if (x2 < 52 || y2 < 0 || x1 > 319 || y1 > 199) return;
    const int left = x1 < 52 ? 52 : x1, top = y1 < 0 ? 0 : y1;
    const int right = x2 > 319 ? 319 : x2, bottom = y2 > 199 ? 199 : y2;
    if (left <= right) {
        ScreenTarget.fillRows(std::uint32_t(top * 320 + left), std::uint32_t(right - left + 1), bottom - top + 1,
                              std::uint8_t(colour));
    }
    ScreenTarget.chargePokes();
}

void pageLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::int16_t colour) {
    const int dx = x2 - x1, dy = y2 - y1;
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    const bool steep = std::abs(dy) >= std::abs(dx);
    const int longer = steep ? std::abs(dy) : std::abs(dx);
    const int shorter = steep ? std::abs(dx) : std::abs(dy);
    const int step_x = steep ? 0 : sx, step_y = steep ? sy : 0;
    int error = longer / 2;
    std::uint8_t* const target = ScreenTarget.block().data();
    const auto value = std::uint8_t(colour);
    auto inside = [](int x, int y) { return x >= 0 && x < 320 && y >= 0 && y < 200; };
    if (inside(x1, y1) && inside(x2, y2)) {
        // Every point lies in the box of the two ends, so on the screen: the
        // walk steps a pointer and tests nothing.
        const std::ptrdiff_t straight = step_y * 320 + step_x, diagonal = sy * 320 + sx;
        std::uint8_t* p = target + y1 * 320 + x1;
        *p = value;
        for (int i = 0; i < longer; ++i) {
            error += shorter;
            const bool diagonal_step = error > longer;
            error -= diagonal_step ? longer : 0;
            p += diagonal_step ? diagonal : straight;
            *p = value;
        }
        ScreenTarget.countPokes(longer + 1);
        ScreenTarget.chargePokes();
        return;
    }
    int x = x1, y = y1;
    std::int64_t written = 0;
    for (int i = 0; i <= longer; ++i) {
        if (inside(x, y)) {
            target[y * 320 + x] = value;
            ++written;
        }
        error += shorter;
        if (error > longer) {
            error -= longer;
            x += sx;
            y += sy;
        } else {
            x += step_x;
            y += step_y;
        }
    }
    ScreenTarget.countPokes(written);
    ScreenTarget.chargePokes();
}

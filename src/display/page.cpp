#include "display/page.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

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

std::int64_t writeCost(const Location& destination) {
    const auto& cost = machine().cost();
    return destination.block->kind() == MemoryKind::Video ? cost.video_byte_written : cost.ram_byte_copied;
}

std::int64_t copyCost(const Location& source, const Location& destination, std::int64_t count) {
    std::int64_t each = writeCost(destination);
    if (source.block->kind() == MemoryKind::Video) each += machine().cost().video_byte_read;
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

namespace {

// The pages, which are few: drawing surfaces like the screen, which a frame
// that is not drawn leaves unwritten.
std::array<const platform::MemoryBlock*, 4> pages{};

// The screen is the one block of video memory.
bool surface(const platform::MemoryBlock* block) {
    return block->kind() == MemoryKind::Video || block == pages[0] || block == pages[1] || block == pages[2] ||
           block == pages[3];
}

void moveBytes(const Location& source, const Location& destination, std::int64_t n, const CopyRange& r,
               int direction) {
    std::uint8_t* src = source.block->data() + r.source_first;
    std::uint8_t* dst = destination.block->data() + r.destination_first;
    const bool overlapping = source.block == destination.block && r.source_first < r.destination_first + n &&
                             r.destination_first < r.source_first + n && r.source_first != r.destination_first;
    if (!overlapping) {
        std::memcpy(dst, src, std::size_t(n));
    } else if (direction == 0) {
        // Forward byte by byte: a destination above the source repeats the
        // source's first bytes, as the original loop did.
        for (std::int64_t i = 0; i < n; ++i) dst[i] = src[i];
    } else {
        for (std::int64_t i = n - 1; i >= 0; --i) dst[i] = src[i];
    }
}

// In charge-only mode: true when the bytes of a write into `destination` are
// not made; reading a surface into anything else is a logic error.
bool skippedWrite(const Location& source, const Location& destination) {
    if (!chargeOnly()) return false;
    if (surface(destination.block)) return true;
    if (source.block && surface(source.block)) readInUndrawnFrame("a copy out of a page");
    return false;
}

}  // namespace

Page::Page() {
    for (auto& p : pages) {
        if (!p) {
            p = &memory;
            return;
        }
    }
    throw std::logic_error("too many pages");
}

Page::~Page() {
    for (auto& p : pages) {
        if (p == &memory) p = nullptr;
    }
}

void blockCopy(Location source, Location destination, std::uint16_t count, int direction) {
    if (count == 0) return;
    const std::int64_t n = count;
    const CopyRange r = checkedRange(source, destination, n, direction);
    if (skippedWrite(source, destination)) {
        skipCopy(source, destination, count, direction);
    } else {
        moveBytes(source, destination, n, r, direction);
    }
    machine().charge(copyCost(source, destination, n));
}

void copyChargedBytes(Location source, Location destination, std::uint16_t count, int direction) {
    if (count == 0) return;
    moveBytes(source, destination, count, checkedRange(source, destination, count, direction), direction);
}

void copyOpaqueRows(Location source, int stride, Location destination, int width, int rows) {
    if (width > 0 && rows > 0) {
        const std::int64_t last_row = std::int64_t(rows - 1);
        if (!inside(source, source.offset, last_row * stride + width) ||
            !inside(destination, destination.offset, last_row * 320 + width)) {
            throw platform::RuntimeError("block copy outside its memory");
        }
        if (skippedWrite(source, destination)) {
            skipDrawing();
        } else {
            for (int r = 0; r < rows; ++r) {
                copyOpaqueRow(source.block->data() + source.offset + std::int64_t(r) * stride,
                              destination.block->data() + destination.offset + std::int64_t(r) * 320, width);
            }
        }
    }
    machine().charge(copyCost(source, destination, std::int64_t(std::max(width, 0)) * std::max(rows, 0)));
}

void fillRows(Location destination, int count, int rows, std::uint8_t value) {
    if (count > 0 && rows > 0) {
        if (!inside(destination, destination.offset, std::int64_t(rows - 1) * 320 + count)) {
            throw platform::RuntimeError("block copy outside its memory");
        }
        if (skippedWrite({}, destination)) {
            skipDrawing();
        } else {
            for (int r = 0; r < rows; ++r) {
                fillRun(destination.block->data() + destination.offset + std::int64_t(r) * 320, value,
                        std::size_t(count));
            }
        }
    }
    machine().charge(writeCost(destination) * std::max(count, 0) * std::max(rows, 0));
}

void ScreenTargetRef::writeEach(const Poke* pokes, int count) {
    chargePokes();
    const bool writes = !chargeOnly();
    if (!writes) skipDrawing();
    const std::int64_t each = pokeCostPs();
    auto& clock = machine().clock;
    for (int i = 0; i < count;) {
        const int n = int(clock.chargesToSync(each, count - i));
        if (writes) {
            for (int k = i; k < i + n; ++k) (*block_)[pokes[k].offset & 0xFFFF] = pokes[k].value;
        }
        i += n;
        clock.charge(each * n);
    }
}

void ScreenTargetRef::fillEach(const RowFill* fills, int count) {
    if (!chargeOnly()) {
        for (int i = 0; i < count; ++i) fillRows(fills[i].offset, fills[i].count, fills[i].rows, fills[i].value);
        return;
    }
    skipDrawing();
    std::int64_t pokes = 0;
    for (int i = 0; i < count; ++i) pokes += fills[i].rows > 0 ? std::int64_t(fills[i].count) * fills[i].rows : 0;
    pokes_ += pokes;
}

ScreenTargetRef& ScreenTargetRef::point(platform::MemoryBlock& block) {
    if (block_) chargePokes();
    block_ = &block;
    return *this;
}

bool ScreenTargetRef::isScreen() const { return block_ == &screenMemory(); }

void ScreenTargetRef::writeRows(std::uint32_t offset, std::uint32_t count, int rows, std::uint8_t value) {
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

int peekPixel(int x, int y) { return ScreenTarget.peek(std::uint32_t(y * 320 + x)); }

namespace {

// pageLine's walk: long + 1 points from (x1, y1), the major coordinate stepping
// every point, the minor one on the points where the error term overflows.
struct LineWalk {
    LineWalk(int x1, int y1, int x2, int y2) : x1(x1), y1(y1) {
        const int dx = x2 - x1, dy = y2 - y1;
        sx = (dx > 0) - (dx < 0);
        sy = (dy > 0) - (dy < 0);
        steep = std::abs(dy) >= std::abs(dx);
        longer = steep ? std::abs(dy) : std::abs(dx);
        shorter = steep ? std::abs(dx) : std::abs(dy);
        error0 = longer / 2;
    }
    // Diagonal steps among the first i: the error after i steps is
    // error0 + i * shorter less longer for each of them, and stays in 1..longer
    // once it has passed 0.
    std::int64_t diagonalsBefore(std::int64_t i) const {
        const std::int64_t sum = error0 + i * shorter;
        return sum > 0 ? (sum - 1) / longer : 0;
    }
    // The first point reached after k diagonal steps (k >= 1); past the end
    // when the walk never takes k of them.
    std::int64_t firstWithDiagonals(std::int64_t k) const {
        if (shorter == 0) return std::int64_t(longer) + 1;
        const std::int64_t needed = k * longer + 1 - error0;  // > 0
        return (needed + shorter - 1) / shorter;
    }

    int x1, y1, sx, sy, longer, shorter, error0;
    bool steep;
};

// A range of whole numbers, first to last.
struct Span {
    std::int64_t first, last;  // empty when first > last
    Span meet(Span o) const { return {std::max(first, o.first), std::min(last, o.last)}; }
};

// The counts n with 0 <= start + step * n < size, for a step of -1, 0 or 1.
Span countsInside(int start, int step, int size) {
    constexpr std::int64_t kAll = std::int64_t(1) << 40;  // more than any walk's points
    if (step == 0) return start >= 0 && start < size ? Span{0, kAll} : Span{1, 0};
    if (step > 0) return {std::int64_t(-start), std::int64_t(size - 1 - start)};
    return {std::int64_t(start - size + 1), std::int64_t(start)};
}

// The points of the walk that land on the page. The major and the minor
// coordinate each move one way only, so those points are consecutive.
Span clippedWalk(const LineWalk& w) {
    const int major_start = w.steep ? w.y1 : w.x1, minor_start = w.steep ? w.x1 : w.y1;
    const int major_step = w.steep ? w.sy : w.sx, minor_step = w.steep ? w.sx : w.sy;
    const int major_size = w.steep ? 200 : 320, minor_size = w.steep ? 320 : 200;
    const Span along = Span{0, w.longer}.meet(countsInside(major_start, major_step, major_size));
    const Span diagonals =
        Span{0, w.longer}.meet(countsInside(minor_start, minor_step, minor_size));
    if (diagonals.first > diagonals.last) return {1, 0};
    const Span by_minor{diagonals.first == 0 ? 0 : w.firstWithDiagonals(diagonals.first),
                        w.firstWithDiagonals(diagonals.last + 1) - 1};
    return along.meet(by_minor);
}

bool onPage(int x, int y) { return x >= 0 && x < 320 && y >= 0 && y < 200; }

Span pointsOnPage(const LineWalk& w, int x2, int y2) {
    // Both ends on the page: so is every point, in the box of the two.
    if (onPage(w.x1, w.y1) && onPage(x2, y2)) return {0, w.longer};
    return clippedWalk(w);
}

// How many of the line's points pageLine writes: those on the page.
std::int64_t pageLinePoints(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    // Both ends on the page: every point is, one for each step of the longer side.
    if (onPage(x1, y1) && onPage(x2, y2)) return std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1;
    const Span span = pointsOnPage(LineWalk(x1, y1, x2, y2), x2, y2);
    return span.first <= span.last ? span.last - span.first + 1 : 0;
}

}  // namespace

void drawPageLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour) {
    if (chargeOnly()) {
        skipDrawing();
        ScreenTarget.countPokes(pageLinePoints(x1, y1, x2, y2));
        return ScreenTarget.chargePokes();
    }
    const LineWalk w(x1, y1, x2, y2);
    const Span span = pointsOnPage(w, x2, y2);
    if (span.first <= span.last) {
        // Walk from the first point on the page to the last, stepping a
        // pointer and testing nothing.
        const int step_x = w.steep ? 0 : w.sx, step_y = w.steep ? w.sy : 0;
        int x = x1, y = y1, error = w.error0;
        if (span.first > 0) {
            const std::int64_t diagonals = w.diagonalsBefore(span.first);
            const std::int64_t straights = span.first - diagonals;
            x = int(x1 + straights * step_x + diagonals * w.sx);
            y = int(y1 + straights * step_y + diagonals * w.sy);
            error = int(w.error0 + span.first * w.shorter - diagonals * w.longer);
        }
        const std::ptrdiff_t straight = step_y * 320 + step_x, diagonal = w.sy * 320 + w.sx;
        const int longer = w.longer, shorter = w.shorter;
        const auto value = std::uint8_t(colour);
        std::uint8_t* p = ScreenTarget.block().data() + y * 320 + x;
        *p = value;
        // A branch per step: the trails of the outline morph repeat the same
        // lines, whose steps the branch predictor learns.
        for (int n = int(span.last - span.first); n > 0; --n) {
            error += shorter;
            const bool diagonal_step = error > longer;
            error -= diagonal_step ? longer : 0;
            p += diagonal_step ? diagonal : straight;
            *p = value;
        }
        ScreenTarget.countPokes(span.last - span.first + 1);
    }
    ScreenTarget.chargePokes();
}

#pragma once
// A block of the machine's memory (video memory, a page, picture pixels) and a
// location inside it. Copies between locations are range-checked per call.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

enum class MemoryKind { Ram, Video };

class MemoryBlock {
public:
    explicit MemoryBlock(std::size_t size = 1, MemoryKind kind = MemoryKind::Ram)
        : bytes_(size, 0), kind_(kind) {}

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    MemoryKind kind() const { return kind_; }
    std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }

    // Replaces the contents by `size` zero bytes (at least one byte).
    void reset(std::size_t size);
    void fill(std::uint8_t value);

private:
    std::vector<std::uint8_t> bytes_;
    MemoryKind kind_;
};

// A byte location: a block and an offset into it. Offsets may point anywhere;
// users check them before touching memory.
struct Location {
    MemoryBlock* block = nullptr;
    std::int64_t offset = 0;

    Location operator+(std::int64_t delta) const { return {block, offset + delta}; }
};

}  // namespace platform

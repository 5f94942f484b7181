#pragma once
// The BIOS keyboard buffer: 15 keys, oldest first; a full buffer drops new keys.
#include <array>
#include <cstdint>
#include <optional>

namespace platform {

struct BiosKey {
    std::uint8_t ascii;  // 0 for an extended key
    std::uint8_t scan;
};

class Keyboard {
public:
    static constexpr int kCapacity = 15;

    // False when the buffer is full and the key was dropped.
    bool push(BiosKey key);
    std::optional<BiosKey> pop();
    int size() const { return count_; }
    void clear() { count_ = head_ = 0; }

private:
    std::array<BiosKey, kCapacity> keys_{};
    int head_ = 0;
    int count_ = 0;
};

}  // namespace platform

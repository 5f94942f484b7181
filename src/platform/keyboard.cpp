#include "platform/keyboard.h"

namespace platform {

bool Keyboard::push(BiosKey key) {
    if (count_ == kCapacity) return false;
    keys_[(head_ + count_) % kCapacity] = key;
    ++count_;
    return true;
}

std::optional<BiosKey> Keyboard::pop() {
    if (count_ == 0) return std::nullopt;
    BiosKey key = keys_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return key;
}

}  // namespace platform

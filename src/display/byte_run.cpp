#include "display/byte_run.h"

void fillLongRun(std::uint8_t* p, std::uint8_t value, std::size_t n) { std::memset(p, value, n); }

int copyOpaqueRow(const std::uint8_t* source, std::uint8_t* target, int count) {
    // A select per byte, not a branch: the compiler makes vector blends of it.
    int opaque = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t v = source[i], under = target[i];
        target[i] = v != 0 ? v : under;
        opaque += v != 0;
    }
    return opaque;
}

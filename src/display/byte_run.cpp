#include "display/byte_run.h"

#include <algorithm>

void fillLongRun(std::uint8_t* p, std::uint8_t value, std::size_t n) { std::memset(p, value, n); }

int copyOpaqueRow(const std::uint8_t* source, std::uint8_t* target, int count) {
    // A select per byte, not a branch, and a count in bytes over at most 255
    // of them: the compiler makes vector blends and byte sums of it.
    int opaque = 0;
    for (int start = 0; start < count; start += 255) {
        const int end = std::min(count, start + 255);
        std::uint8_t chunk = 0;
        for (int i = start; i < end; ++i) {
            const std::uint8_t v = source[i], under = target[i];
            target[i] = v != 0 ? v : under;
            chunk += v != 0;
        }
        opaque += chunk;
    }
    return opaque;
}

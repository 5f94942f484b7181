#pragma once
// Runs of bytes in the hot drawing loops: a fill that stores short runs with a
// few overlapping words instead of a library call, and the copy of a row with
// colour 0 transparent.
#include <cstddef>
#include <cstdint>
#include <cstring>

// memset for the long runs; out of line, so that the compiler does not expand
// it in place into a string instruction that is slow on short runs.
void fillLongRun(std::uint8_t* p, std::uint8_t value, std::size_t n);

inline void fillRun(std::uint8_t* p, std::uint8_t value, std::size_t n) {
    const std::uint64_t word = 0x0101010101010101ull * value;
    if (n >= 8 && n <= 32) {
        std::memcpy(p, &word, 8);
        std::memcpy(p + n - 8, &word, 8);
        if (n > 16) {
            std::memcpy(p + 8, &word, 8);
            std::memcpy(p + n - 16, &word, 8);
        }
    } else if (n >= 4 && n < 8) {
        const auto half = std::uint32_t(word);
        std::memcpy(p, &half, 4);
        std::memcpy(p + n - 4, &half, 4);
    } else if (n > 0 && n < 4) {
        p[0] = value;
        p[n / 2] = value;
        p[n - 1] = value;
    } else if (n > 32) {
        fillLongRun(p, value, n);
    }
}

// Copies the `count` bytes of a row that are not 0 and returns how many there
// were; the two rows do not overlap.
int copyOpaqueRow(const std::uint8_t* source, std::uint8_t* target, int count);

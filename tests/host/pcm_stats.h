#pragma once
// Measures over interleaved 16-bit stereo, for judging rendered music.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace testing_support {

inline constexpr int kPcmRateHz = 44100;

// Root mean square in dB below full scale; -inf-like for silence.
inline double rmsDbfs(std::span<const std::int16_t> pcm) {
    double sum = 0;
    for (std::int16_t s : pcm) sum += double(s) * double(s);
    const double mean = pcm.empty() ? 0 : sum / double(pcm.size());
    return 10.0 * std::log10(mean / (32768.0 * 32768.0) + 1e-20);
}

inline int peak(std::span<const std::int16_t> pcm) {
    int p = 0;
    for (std::int16_t s : pcm) p = std::max(p, std::abs(int(s)));
    return p;
}

// Share of samples at the limits of the 16-bit range.
inline double clippedFraction(std::span<const std::int16_t> pcm) {
    const auto n = std::count_if(pcm.begin(), pcm.end(),
                                 [](std::int16_t s) { return s == 32767 || s == -32768; });
    return pcm.empty() ? 0 : double(n) / double(pcm.size());
}

// The longest stretch, in milliseconds, of 10 ms windows whose peak stays
// below `threshold`.
inline int longestQuietMs(std::span<const std::int16_t> pcm, int threshold) {
    const std::size_t window = 2 * kPcmRateHz / 100;
    int run = 0, longest = 0;
    for (std::size_t at = 0; at + window <= pcm.size(); at += window) {
        run = peak(pcm.subspan(at, window)) < threshold ? run + 10 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace testing_support

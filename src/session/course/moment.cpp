#include "session/course/moment.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>

namespace session {
namespace {

constexpr std::int64_t kLongestMomentPs = 1'000'000 * kPsPerSecond;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::optional<std::int64_t> parseSecondsPs(std::string_view text) {
    // The digits of the number, and where its decimal point falls among them.
    std::string digits;
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i])) digits += text[i++];
    long point = long(digits.size());
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) digits += text[i++];
    }
    if (digits.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (i == text.size()) return std::nullopt;
        long exponent = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100'000L);  // far past any moment
        }
        point += negative ? -exponent : exponent;
    }
    if (i != text.size()) return std::nullopt;
    // The digits before the picosecond's place make the whole picoseconds;
    // any other digit not 0 rounds them up.
    const long whole_digits = point + 12;
    std::int64_t ps = 0;
    bool fraction = false;
    for (long k = 0; k < std::max(whole_digits, long(digits.size())); ++k) {
        const int d = k < long(digits.size()) ? digits[std::size_t(k)] - '0' : 0;
        if (k >= whole_digits) {
            fraction = fraction || d != 0;
        } else if (ps > kLongestMomentPs / 10) {
            return std::nullopt;
        } else {
            ps = ps * 10 + d;
        }
    }
    if (fraction) ++ps;
    if (ps > kLongestMomentPs) return std::nullopt;
    return ps;
}

std::optional<std::int64_t> parseMomentPs(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return parseSecondsPs(text);
    const std::string_view minutes_text = text.substr(0, colon),
                           seconds_text = text.substr(colon + 1);
    const auto minutes = parseSecondsPs(minutes_text);
    const auto rest = parseSecondsPs(seconds_text);
    // Whole minutes, and two digits of seconds below 60.
    if (!minutes || !rest || *minutes % kPsPerSecond != 0 || *rest >= 60 * kPsPerSecond ||
        seconds_text.size() < 2 || seconds_text[1] == '.' || *minutes > kLongestMomentPs / 60) {
        return std::nullopt;
    }
    const std::int64_t ps = *minutes * 60 + *rest;
    if (ps > kLongestMomentPs) return std::nullopt;
    return ps;
}

std::string formatMoment(double ms) {
    const long long s = ms > 0 ? static_cast<long long>(ms / 1000) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

std::string formatExactMs(std::int64_t ps) {
    constexpr std::int64_t kPsPerMs = 1'000'000'000;
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 ".%09" PRId64, ps / kPsPerMs, ps % kPsPerMs);
    return text;
}

std::int64_t frameMomentPs(std::uint64_t n, int fps) {
    // Whole seconds apart, so that the product stays far inside 64 bits.
    const auto rate = std::uint64_t(fps);
    const std::uint64_t seconds = n / rate, rest = n % rate;
    return std::int64_t(seconds) * kPsPerSecond +
           std::int64_t((rest * std::uint64_t(kPsPerSecond) + rate - 1) / rate);
}

std::uint64_t firstFrameAtOrAfter(std::int64_t ps, int fps) {
    const auto rate = std::uint64_t(fps);
    std::uint64_t n = std::uint64_t(ps / kPsPerSecond) * rate +
                      std::uint64_t(ps % kPsPerSecond) * rate / std::uint64_t(kPsPerSecond);
    while (frameMomentPs(n, fps) < ps) ++n;
    return n;
}

}  // namespace session

#include "host/course/moment.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

constexpr double kLongestMomentS = 1e6;

std::optional<double> parseNumber(std::string_view text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v) || v < 0) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<double> parseMoment(std::string_view text) {
    const std::size_t colon = text.find(':');
    std::optional<double> seconds;
    if (colon == std::string_view::npos) {
        seconds = parseNumber(text);
    } else {
        const std::string_view minutes_text = text.substr(0, colon), seconds_text = text.substr(colon + 1);
        const auto minutes = parseNumber(minutes_text);
        const auto rest = parseNumber(seconds_text);
        // Whole minutes, and two digits of seconds below 60.
        if (!minutes || !rest || *minutes != std::floor(*minutes) || *rest >= 60 || seconds_text.size() < 2 ||
            seconds_text[1] == '.') {
            return std::nullopt;
        }
        seconds = *minutes * 60 + *rest;
    }
    if (!seconds || *seconds > kLongestMomentS) return std::nullopt;
    return seconds;
}

std::string formatMoment(double ms) {
    const long long s = ms > 0 ? static_cast<long long>(ms / 1000) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

}  // namespace host

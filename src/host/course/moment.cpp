#include "host/course/moment.h"

#include <cmath>
#include <cstdio>

#include "host/key_names.h"

namespace host {
namespace {

constexpr double kLongestMomentS = 1e6;

}  // namespace

std::optional<double> parseMoment(std::string_view text) {
    const std::size_t colon = text.find(':');
    std::optional<double> seconds;
    if (colon == std::string_view::npos) {
        seconds = parseSeconds(text);
    } else {
        const std::string_view minutes_text = text.substr(0, colon), seconds_text = text.substr(colon + 1);
        const auto minutes = parseSeconds(minutes_text);
        const auto rest = parseSeconds(seconds_text);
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

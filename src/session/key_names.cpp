#include "session/key_names.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdint>

#include "session/printable.h"

namespace session {
namespace {

struct NamedKey {
    std::string_view name;
    platform::BiosKey key;
};

constexpr NamedKey kNamedKeys[] = {
    {"esc", {27, 0x01}},   {"enter", {13, 0x1C}},    {"space", {' ', 0x39}},
    {"tab", {9, 0x0F}},    {"backspace", {8, 0x0E}}, {"up", {0, 0x48}},
    {"down", {0, 0x50}},   {"left", {0, 0x4B}},      {"right", {0, 0x4D}},
    {"home", {0, 0x47}},   {"end", {0, 0x4F}},       {"pageup", {0, 0x49}},
    {"pagedown", {0, 0x51}}, {"insert", {0, 0x52}},  {"delete", {0, 0x53}},
    {"f1", {0, 0x3B}},     {"f2", {0, 0x3C}},        {"f3", {0, 0x3D}},
    {"f4", {0, 0x3E}},     {"f5", {0, 0x3F}},        {"f6", {0, 0x40}},
    {"f7", {0, 0x41}},     {"f8", {0, 0x42}},        {"f9", {0, 0x43}},
    {"f10", {0, 0x44}},    {"f11", {0, 0x85}},       {"f12", {0, 0x86}},
};

}  // namespace

std::optional<double> parseSeconds(std::string_view text) {
    // strtod, as not every standard library has std::from_chars for floating
    // point; blanks, signs other than an exponent's, "inf", "nan" and
    // hexadecimal forms are refused first.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return std::nullopt;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0 || value > 1e6) return std::nullopt;
    return value;
}

std::optional<platform::BiosKey> keyFromName(std::string_view name) {
    // A name in any case: "esc", "Esc" and "ESC" are one key; a single
    // character is itself ("a" and "A" are two keys).
    const auto same = [name](std::string_view known) {
        return std::equal(name.begin(), name.end(), known.begin(), known.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    };
    for (const NamedKey& k : kNamedKeys) {
        if (same(k.name)) return k.key;
    }
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
        return platform::BiosKey{std::uint8_t(name[0]), 0};
    }
    return std::nullopt;
}

std::string keyNameList() {
    std::string list;
    for (const NamedKey& k : kNamedKeys) list.append(k.name).append(", ");
    return list + "or one printable character";
}

std::optional<std::vector<ScheduledKey>> parseKeySchedule(std::string_view spec, std::string& error) {
    std::vector<ScheduledKey> keys;
    while (!spec.empty()) {
        const std::size_t comma = spec.find(',');
        const std::string_view item = spec.substr(0, comma);
        spec = comma == std::string_view::npos ? std::string_view{} : spec.substr(comma + 1);
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos) {
            error = "key '" + printable(item) + "' needs the form SECONDS:KEY";
            return std::nullopt;
        }
        const auto time_text = item.substr(0, colon);
        const std::optional<double> seconds = parseSeconds(time_text);
        if (!seconds) {
            error = "bad key time '" + printable(time_text) + "'";
            return std::nullopt;
        }
        const std::string_view name = item.substr(colon + 1);
        const auto key = keyFromName(name);
        if (!key) {
            error = "unknown key name '" + printable(name) + "' (" + keyNameList() + ")";
            return std::nullopt;
        }
        keys.push_back({*seconds * 1000.0, *key, std::string(name)});
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ScheduledKey& a, const ScheduledKey& b) { return a.at_ms < b.at_ms; });
    return keys;
}

}  // namespace session

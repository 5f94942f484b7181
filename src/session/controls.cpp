#include "session/controls.h"

#include <cctype>
#include <vector>

namespace session {
namespace {

using K = ControlKind;

constexpr NamedControl kNamedControls[] = {
    {"pause", {K::Pause}, "pause or resume"},
    {"back5", {K::StepBy, -5}, "5 s back"},
    {"forward5", {K::StepBy, 5}, "5 s on"},
    {"back30", {K::StepBy, -30}, "30 s back"},
    {"forward30", {K::StepBy, 30}, "30 s on"},
    {"this", {K::ThisPart}, "this part's start, or the one before"},
    {"next", {K::NextPart}, "the next part"},
    {"restart", {K::Restart}, "start again"},
    {"end", {K::ToEnd}, "the last second of the show"},
    {"loop", {K::ToggleLoop}, "looping on or off"},
    {"louder", {K::Volume, 10}, "music louder"},
    {"quieter", {K::Volume, -10}, "music quieter"},
    {"mute", {K::Mute}, "music off or on"},
    {"parts", {K::Parts}, "the list of parts; a click goes there"},
    {"help", {K::Help}, "the list of these keys"},
    {"fullscreen", {K::FullScreen}, "full screen"},
    {"screenshot",
     {K::Screenshot},
     "a screenshot in the working folder"},
    {"quit", {K::Quit}, "end the program at once, as closing the window does"},
};

// Ctrl combinations and Pause: the show never reads them (it reads Esc, and
// any key only where the table of its keys says so, which these never reach).
// The part skips are Ctrl+Left/Right; the finer steps add Shift, Up and Down
// taking the longer step as many players do; volume is Ctrl+Up/Down.
constexpr KeyBinding kKeyBindings[] = {
    {{"pause"}, "pause"},
    {{"p", true}, "pause"},
    {{"left", true, true}, "back5", true},
    {{"right", true, true}, "forward5", true},
    {{"down", true, true}, "back30", true},
    {{"up", true, true}, "forward30", true},
    {{"left", true}, "this", true},
    {{"right", true}, "next", true},
    {{"home", true}, "restart"},
    {{"end", true}, "end"},
    {{"l", true}, "loop"},
    {{"up", true}, "louder", true},
    {{"down", true}, "quieter", true},
    {{"m", true}, "mute"},
    {{"g", true}, "parts"},
    {{"h", true}, "help"},
    {{"f11"}, "fullscreen"},
    {{"enter", false, false, true}, "fullscreen"},
    {{"f12"}, "screenshot"},
    {{"q", true}, "quit"},
};

bool sameKey(const HostKey& a, const HostKey& b) {
    return a.key == b.key && a.ctrl == b.ctrl && a.shift == b.shift && a.alt == b.alt;
}

}  // namespace

std::span<const NamedControl> namedControls() { return kNamedControls; }

std::optional<Control> controlNamed(std::string_view name) {
    for (const NamedControl& c : kNamedControls) {
        if (c.name == name) return c.control;
    }
    return std::nullopt;
}

std::string_view whatItDoes(std::string_view control) {
    for (const NamedControl& c : kNamedControls) {
        if (c.name == control) return c.what;
    }
    return {};
}

std::span<const KeyBinding> keyBindings() {
    return kKeyBindings;
}

std::optional<KeyBinding> bindingFor(const HostKey& key) {
    for (const KeyBinding& b : kKeyBindings) {
        if (sameKey(b.key, key)) return b;
    }
    return std::nullopt;
}

std::string keyLabel(const HostKey& key) {
    std::string label;
    if (key.ctrl) label += "Ctrl+";
    if (key.shift) label += "Shift+";
    if (key.alt) label += "Alt+";
    std::string name(key.key);
    if (name.size() > 1 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        name[0] = 'F';
    } else if (!name.empty()) {
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return label + name;
}

std::span<const KeyHelpLine> keyHelp() {
    static const std::vector<KeyHelpLine> lines = [] {
        std::vector<KeyHelpLine> out;
        for (const NamedControl& c : kNamedControls) {
            std::string keys;
            for (const KeyBinding& b : kKeyBindings) {
                if (b.control == c.name) keys += (keys.empty() ? "" : " or ") + keyLabel(b.key);
            }
            if (!keys.empty()) out.push_back({keys, c.what, c.name});
        }
        return out;
    }();
    return lines;
}

}  // namespace session

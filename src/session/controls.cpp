#include "session/controls.h"

namespace session {
namespace {

constexpr NamedControl kNamedControls[] = {
    {"pause", ControlKind::Pause, "pause or resume"},
    {"next", ControlKind::NextPart, "the next part"},
    {"this", ControlKind::ThisPart, "this part's start (the one before near its start)"},
    {"restart", ControlKind::Restart, "start again"},
    {"loop", ControlKind::ToggleLoop, "looping on or off"},
};

}  // namespace

std::span<const NamedControl> namedControls() { return kNamedControls; }

std::optional<Control> controlNamed(std::string_view name) {
    for (const NamedControl& c : kNamedControls) {
        if (c.name == name) return Control{c.kind};
    }
    return std::nullopt;
}

}  // namespace session

#pragma once
// The viewer's controls of a session, the same in every host: keys for the
// host that never reach the show, a page's buttons, a click on the timeline.
// Each host maps its own input to these; the session runner gives each its
// one effect.
#include <optional>
#include <span>
#include <string_view>

namespace session {

enum class ControlKind {
    Pause,       // pause, or resume a paused run
    NextPart,    // to the start of the next part
    ThisPart,    // to this part's start, or the one before within 2 s of it
    Restart,     // to the run's start
    ToggleLoop,  // looping on or off
    SeekTo,      // to the moment `ms` of the course
    SeekAlong,   // to the point `fraction` (0..1) along the timeline bar
};

struct Control {
    ControlKind kind;
    double value = 0;  // SeekTo: milliseconds; SeekAlong: the fraction
};

// The controls a host can name without a value, by the names the page uses.
struct NamedControl {
    std::string_view name;
    ControlKind kind;
    std::string_view what;  // for help texts
};
std::span<const NamedControl> namedControls();
std::optional<Control> controlNamed(std::string_view name);

}  // namespace session

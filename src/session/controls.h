#pragma once
// The viewer's controls of a session, the same in every host: keys for the
// host that never reach the show, a page's buttons, a click on the timeline.
// Each host maps its own input to these; the session runner gives each its
// one effect. The host keys are one table, which the window reads its keys
// from and the help overlay, --help and the manual list.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace session {

enum class ControlKind {
    Pause,       // pause, or resume a paused run
    NextPart,    // to the start of the next part
    ThisPart,    // to this part's start, or the one before within 2 s of it
    Restart,     // to the run's start
    ToEnd,       // to the last second of the course
    StepBy,      // `value` seconds on (negative: back) from where the viewer is
    ToggleLoop,  // looping on or off
    SeekTo,      // to the moment `value` ms of the course
    SeekAlong,   // to the point `value` (0..1) along the timeline bar
    // A drag on the timeline: the run holds, its screen following the moment
    // `value` ms under the pointer; on release it goes on from the last one.
    ScrubTo,
    ScrubEnd,
    Volume,      // the music `value` percent louder (negative: quieter)
    VolumeTo,    // the music at `value` percent, and heard
    Mute,        // the music silent, or back
    Help,        // the list of host keys shown or hidden
    Parts,       // the list of parts shown or hidden
    // The window's own, never given to the runner:
    FullScreen,
    Screenshot,
    Quit,
};

struct Control {
    ControlKind kind;
    double value = 0;
};

// The controls a host can name, by the names the page uses.
struct NamedControl {
    std::string_view name;
    Control control;
    std::string_view what;  // for help texts
};
std::span<const NamedControl> namedControls();
std::optional<Control> controlNamed(std::string_view name);

// A key on the host's keyboard: a key by its name in the one key table
// ("left", "p", "end", "f11", and "pause"), with modifiers.
struct HostKey {
    std::string_view key;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};
// A host key and the named control it gives. Held down, a step or skip key
// goes on; the others act once per press.
struct KeyBinding {
    HostKey key;
    std::string_view control;
    bool repeats = false;
};
std::span<const KeyBinding> keyBindings();
// The control a key gives; nothing for a key that is the show's.
std::optional<KeyBinding> bindingFor(const HostKey& key);
// "Ctrl+Shift+Left", "Pause", "Alt+Enter".
std::string keyLabel(const HostKey& key);
// What a named control does ("pause or resume"); empty for an unknown name.
std::string_view whatItDoes(std::string_view control);
// Every host key and what it does, one "KEYS  WHAT" per control, keys of the
// same control together ("Pause or Ctrl+P").
struct KeyHelpLine {
    std::string keys;
    std::string_view what;
    std::string_view control;
};
std::span<const KeyHelpLine> keyHelp();
// The last line of every list of host keys: the timeline's pointer, and the show's keys.
inline constexpr std::string_view kKeysNote =
    "On the timeline a click goes there and a drag scrubs. Any other key goes to the show.";

}  // namespace session

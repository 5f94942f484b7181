#pragma once
// The timeline's controls, from keys for the host that never reach the show
// or from the page's buttons.
namespace host {

enum class HostControl { Pause, NextPart, ThisPart, Restart, ToggleLoop };

}  // namespace host

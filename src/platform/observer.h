#pragma once
// What the machine reports to whoever watches it (the host's trace, frame
// writers). The machine itself never acts on these.
#include <optional>
#include <string_view>

#include "platform/vga.h"

namespace platform {

// A stretch of the program worth naming: a show part or a screen.
struct Section {
    std::string_view id;  // "0".."15", "silent", "message"
    int number;           // 0..15, or -1 for the two screens
    std::optional<char> code;
    std::string_view routine;
};

class Observer {
public:
    virtual ~Observer() = default;
    virtual void onSectionStart(const Section&) {}
    virtual void onSectionEnd(const Section&) {}
    virtual void onModeSet(VideoMode) {}
    virtual void onFile(std::string_view /*name*/, bool /*ok*/) {}
    // A file the show leaves for whoever started it could not be written; the
    // show goes on without it.
    virtual void onFileNotWritten(std::string_view /*name*/) {}
    virtual void onKeyRead(std::string_view /*key*/) {}
    virtual void onError(std::string_view /*what*/) {}
    // The sign-off screen is about to replace whatever the running sections show.
    virtual void onSignOff() {}
};

}  // namespace platform

#pragma once
// The two ways control leaves the show besides returning: a run-time error,
// which the driver turns into the sign-off screen, and the end of the show,
// which unwinds to the host.
#include <stdexcept>
#include <string>

namespace platform {

// Any run-time error of the show: a picture that cannot be read, a failed
// allocation, an arithmetic fault, a copy outside its block.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& what) : std::runtime_error(what) {}
};

// Thrown by signOff and quitShow once the show is over; the host catches it.
struct EndOfShow {
    enum class Kind { SignOff, Quit };
    Kind kind;
};

// Thrown from a sync point when the host wants the show to stop at once
// (window closed, Ctrl+Q, a signal, the --until limit), or start it again on
// the way to another moment of the run (a seek).
struct HostStop {
    enum class Reason { WindowClosed, UserQuit, Signal, TimeLimit, Seek };
    Reason reason;
};

}  // namespace platform

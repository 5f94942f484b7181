#include "display/frame_scope.h"

#include <array>
#include <stdexcept>
#include <string>

#include "display/page.h"
#include "display/unseen_frame.h"

namespace frame_mode {
Mode current = Mode::Drawn;
}  // namespace frame_mode

using frame_mode::Mode;

namespace {

bool in_scope = false;

struct KeptCopy {
    platform::Location source, destination;
    std::uint16_t count;
    int direction;
};
// A frame's copies before it knows whether another follows: the background
// and at most a few more.
std::array<KeptCopy, 4> kept;
std::size_t kept_count = 0;

void enter(Mode mode) {
    if (in_scope) throw std::logic_error("a frame inside a frame");
    in_scope = true;
    kept_count = 0;
    frame_mode::current = mode;
}

// Nothing was drawn since the copies were charged (that is a logic error),
// so made in order now they give what they gave then.
void makeKeptCopies() {
    frame_mode::current = Mode::Drawn;
    for (std::size_t i = 0; i < kept_count; ++i) {
        const KeptCopy& c = kept[i];
        copyChargedBytes(c.source, c.destination, c.count, c.direction);
    }
    kept_count = 0;
}

}  // namespace

FrameScope::FrameScope(bool another_follows) {
    enter(another_follows && frameUnseen() ? Mode::Undrawn : Mode::Drawn);
}

FrameScope::FrameScope() { enter(frameUnseen() ? Mode::Undecided : Mode::Drawn); }

// A frame left undecided, by a run-time error or the host's stop at a read,
// leaves its copies made, as a drawn one would.
FrameScope::~FrameScope() {
    if (frame_mode::current == Mode::Undecided) makeKeptCopies();
    frame_mode::current = Mode::Drawn;
    in_scope = false;
    kept_count = 0;
}

void FrameScope::decide(bool another_follows) {
    if (frame_mode::current != Mode::Undecided) return;
    if (!another_follows) return makeKeptCopies();
    frame_mode::current = Mode::Undrawn;
    kept_count = 0;
}

bool FrameScope::drawn() const { return frame_mode::current == Mode::Drawn; }

void keepCopy(platform::Location source, platform::Location destination, std::uint16_t count, int direction) {
    if (kept_count == kept.size()) throw std::logic_error("too many copies before a frame is decided");
    kept[kept_count++] = {source, destination, count, direction};
}

void drawingBeforeDecided() {
    throw std::logic_error("drawing before the frame knows whether another follows");
}

void readInUndrawnFrame(const char* what) {
    throw std::logic_error(std::string(what) + " reads pixels in a frame that is not drawn");
}

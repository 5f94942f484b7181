#pragma once
// One frame of an effect's loop. While the host looks at no picture for a good
// while (display/unseen_frame.h), a frame after which another one certainly
// follows need not be drawn, provided the loop's next frame redraws all this
// one would have drawn before anything reads it. Such a frame runs the same
// code with the drawing primitives in charge-only mode: each makes its range
// checks, charges and sync points as when drawing and writes no pixel of the
// screen or a page. Reading the screen or a page then is a logic error.
// Palette, timers, keys, random numbers, the text cursor and every other state
// go on as when drawn.
//
// The scope waits for its destructor, so in the page's build every call that
// may throw made within it goes through a JavaScript trampoline: a frame's
// inner loops belong in functions of their own.
#include <cstdint>

#include "platform/memory_block.h"

class FrameScope {
public:
    // A frame that goes undrawn when nobody sees it and another follows.
    explicit FrameScope(bool another_follows);
    // A frame that learns whether another follows only after its first
    // copies, before drawing anything else (decide). When nobody sees it,
    // those copies are charged and kept until then.
    FrameScope();
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    // Whether another frame certainly follows. If not, a frame nobody sees is
    // drawn after all, and the copies it kept are made now, charging nothing
    // more.
    void decide(bool another_follows);
    // Whether this frame writes pixels. Only for a loop whose next frame does
    // not redraw everything, so that it must make up for an undrawn one.
    bool drawn() const;
};

namespace frame_mode {
enum class Mode : std::uint8_t { Drawn, Undecided, Undrawn };
extern Mode current;
}  // namespace frame_mode

// True while the primitives write no pixels: in a frame that is undrawn or
// not yet decided.
inline bool chargeOnly() { return frame_mode::current != frame_mode::Mode::Drawn; }

// For the primitives, in charge-only mode:
// A copy into the screen or a page that is not made: kept while the frame is
// undecided, to be made if it turns out drawn.
void keepCopy(platform::Location source, platform::Location destination, std::uint16_t count, int direction);
inline void skipCopy(platform::Location source, platform::Location destination, std::uint16_t count,
                     int direction) {
    if (frame_mode::current == frame_mode::Mode::Undecided) keepCopy(source, destination, count, direction);
}
// Any other drawing that is not made: a logic error while the frame is undecided.
[[noreturn]] void drawingBeforeDecided();
inline void skipDrawing() {
    if (frame_mode::current == frame_mode::Mode::Undecided) drawingBeforeDecided();
}
// Reading pixels back: always a logic error.
[[noreturn]] void readInUndrawnFrame(const char* what);

#pragma once
// Drawing as in a frame nobody sees after which another follows: the drawing
// primitives in charge-only mode.
#include <gtest/gtest.h>

#include <cstdint>

#include "display/frame_scope.h"
#include "platform/machine.h"
#include "support/quiet_hook.h"

namespace testing_support {

// Runs `draw` in such a frame, with `hook` set on the clock for its span and
// looking at no picture; it is taken off again, whatever `draw` throws.
template <typename Draw>
void drawUnseen(QuietHook& hook, Draw&& draw) {
    struct Span {
        QuietHook& hook;
        std::int64_t unseen_until = hook.unseen_until;
        explicit Span(QuietHook& h) : hook(h) {
            hook.unseen_until = std::int64_t(1) << 62;
            platform::machine().clock.setHook(&hook);
        }
        ~Span() {
            platform::machine().clock.setHook(nullptr);
            hook.unseen_until = unseen_until;
        }
    } span(hook);
    FrameScope frame(true);
    EXPECT_FALSE(frame.drawn());
    draw();
}

template <typename Draw>
void drawUnseen(Draw&& draw) {
    QuietHook hook;
    drawUnseen(hook, draw);
}

}  // namespace testing_support

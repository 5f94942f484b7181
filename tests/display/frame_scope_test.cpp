// Frames nobody sees: every drawing primitive in charge-only mode makes the
// charges, meets the host at the sync points and fails as when it draws, and
// writes no pixel; reading pixels back is a logic error; the frame scope
// decides once whether a frame is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/draw.h"
#include "display/frame_scope.h"
#include "display/page.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/quiet_hook.h"
#include "support/undrawn_frame.h"

namespace {

using platform::machine;
constexpr std::int64_t kMs = platform::MachineClock::kPsPerMs;

// A picture's pixels outside the pages, for copies from it.
platform::MemoryBlock& picture() {
    static platform::MemoryBlock block = [] {
        platform::MemoryBlock b(4000);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = std::uint8_t(i % 7 == 0 ? 0 : 1 + i % 200);
        return b;
    }();
    return block;
}

// Everything a primitive may write or leave behind.
struct Machine {
    std::vector<std::uint8_t> screen, work, back, hires;
    std::vector<std::uint8_t> text;  // characters and attributes
    std::vector<std::uint8_t> dac;
    int cursor_row, cursor_column;

    static Machine now() {
        auto& vga = machine().vga;
        Machine s;
        s.screen.assign(screenMemory().data(), screenMemory().data() + screenMemory().size());
        s.work.assign(WorkPage.memory.data(), WorkPage.memory.data() + WorkPage.memory.size());
        s.back.assign(BackPage.memory.data(), BackPage.memory.data() + BackPage.memory.size());
        s.hires.assign(vga.hiresData(), vga.hiresData() + 640 * 480);
        for (int r = 0; r < platform::Vga::kTextRows; ++r) {
            for (int c = 0; c < platform::Vga::kTextColumns; ++c) {
                s.text.push_back(vga.textCell(r, c).character);
                s.text.push_back(vga.textCell(r, c).attribute);
            }
        }
        for (int i = 0; i < 256; ++i) s.dac.insert(s.dac.end(), vga.dacEntry(i).begin(), vga.dacEntry(i).end());
        s.cursor_row = vga.cursorRow();
        s.cursor_column = vga.cursorColumn();
        return s;
    }
    bool samePixels(const Machine& o) const {
        return screen == o.screen && work == o.work && back == o.back && hires == o.hires && text == o.text;
    }
};

struct Outcome {
    std::vector<std::int64_t> syncs;  // and the end
    std::string error;                // the run-time error's text, if one
    Machine before, after;
};

struct Primitive {
    const char* name;
    DisplayMode mode;
    std::function<void()> draw;
    std::function<void()> before_the_frame = [] {};
};
void PrintTo(const Primitive& p, std::ostream* os) { *os << p.name; }

AreaBuffer& savedRect() {
    static AreaBuffer buffer(4 + 100 * 50);
    return buffer;
}

// Each starting in the given mode on screens and pages full of a pattern,
// the ScreenTarget on WorkPage, the text cursor at row 3, column 70.
const Primitive kPrimitives[] = {
    {"page to page", DisplayMode::Graphics320x200, [] { blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0); }},
    {"page to screen", DisplayMode::Graphics320x200, [] { blockCopy(WorkPage.at(0), screenAt(0), 64000, 0); }},
    {"picture to page", DisplayMode::Graphics320x200, [] { blockCopy({&picture(), 10}, WorkPage.at(700), 3990, 0); }},
    {"backward within a page", DisplayMode::Graphics320x200,
     [] { blockCopy(WorkPage.at(40000), WorkPage.at(40100), 30000, 1); }},
    {"copy leaving the page", DisplayMode::Graphics320x200, [] { blockCopy(BackPage.at(65000), screenAt(0), 1000, 0); }},
    {"copy leaving the picture", DisplayMode::Graphics320x200,
     [] { blockCopy({&picture(), 3000}, WorkPage.at(0), 1001, 0); }},
    {"opaque rows", DisplayMode::Graphics320x200,
     [] { copyOpaqueRows({&picture(), 0}, 100, WorkPage.at(140 * 320 + 210), 100, 40); }},
    {"opaque rows leaving the page", DisplayMode::Graphics320x200,
     [] { copyOpaqueRows({&picture(), 0}, 100, WorkPage.at(199 * 320), 100, 2); }},
    {"rows filled", DisplayMode::Graphics320x200, [] { fillRows(BackPage.at(5), 100, 200, 0); }},
    {"rows filled leaving the page", DisplayMode::Graphics320x200, [] { fillRows(BackPage.at(65000), 100, 3, 0); }},
    {"pokes", DisplayMode::Graphics320x200,
     [] {
         for (int i = 0; i < 3000; ++i) pokePixel(i % 320, i / 320, 5);
     }},
    {"pokes each charged", DisplayMode::Graphics320x200,
     [] {
         std::vector<Poke> pokes;
         for (std::uint32_t i = 0; i < 30000; ++i) pokes.push_back({i * 7, 9});
         ScreenTarget.pokeEach(pokes.data(), int(pokes.size()));
     }},
    {"target filled round its end", DisplayMode::Graphics320x200,
     [] {
         ScreenTarget.fill(65500, 100, 4);
         ScreenTarget.fillRows(100, 50, 150, 6);
         const RowFill fills[] = {{7, 20, 30, 1}, {64000, 10, 10, 2}, {5, 5, 0, 3}};
         ScreenTarget.fillEach(fills, 3);
         ScreenTarget.countPokes(12);
         ScreenTarget.chargePokes();
     }},
    {"clipped boxes", DisplayMode::Graphics320x200,
     [] {
         clippedBox(-10, -10, 100, 100, 3);
         clippedBox(300, 150, 400, 250, 4);
         clippedBox(10, 10, 51, 100, 5);  // left of column 52
     }},
    {"page lines", DisplayMode::Graphics320x200,
     [] {
         pageLine(-100, -50, 400, 260, 7);
         pageLine(10, 10, 300, 190, 8);
         pageLine(319, 0, 0, 199, 9);
     }},
    {"screen to a page", DisplayMode::Graphics320x200,
     [] {
         ScreenTarget = screenMemory();
         pokePixel(5, 5, 1);
         clippedBox(60, 0, 319, 199, 2);
     }},
    {"lines", DisplayMode::Graphics320x200,
     [] {
         drawLine(-20, 5, 400, 5, 3);
         drawLine(0, 0, 319, 199, 4);
         drawBox(10, 10, 300, 180, 5);
         setPixel(3, 3, 6);
         setPixel(-3, 3, 6);
     }},
    {"lines in 640 x 480", DisplayMode::Graphics640x480,
     [] {
         drawLine(0, 0, 639, 479, 15);
         drawLine(639, 0, 0, 479, 14);
     }},
    {"boxes", DisplayMode::Graphics320x200,
     [] {
         fillBox(-5, -5, 400, 300, 2);
         fillBox(50, 50, 40, 40, 3);
     }},
    {"a box in 640 x 480", DisplayMode::Graphics640x480, [] { fillBox(0, 0, 600, 479, 6); }},
    {"runs of boxes", DisplayMode::Graphics640x480,
     [] {
         fillBoxRun({0, 0, 20, 15, 30, 40}, [](int x, int) { return x % 16; });
         fillBoxRun({-30, -30, 7, 3, 9, 60}, [](int, int y) { return y % 16; });
     }},
    {"circles", DisplayMode::Graphics640x480,
     [] {
         drawCircle(320, 240, 200, 15);
         drawCircle(320, 240, 300, 14, Arc{0.5f, 4.0f});
         drawCircle(100, 100, 50, 13, std::nullopt, 2.0f);
     }},
    {"a negative radius", DisplayMode::Graphics640x480, [] { drawCircle(320, 240, -1, 15); }},
    {"rectangle put back", DisplayMode::Graphics320x200, [] { restoreRect(200, 170, savedRect()); },
     [] { saveRect(0, 0, 99, 49, savedRect()); }},
    {"screen cleared", DisplayMode::Graphics320x200, [] { clearScreen(); }},
    {"text in 320 x 200", DisplayMode::Graphics320x200, [] { printText("nobody sees this line", true); }},
    {"text in text mode", DisplayMode::Text80x25, [] { printText("wraps round the end of the row", false); }},
    {"palette", DisplayMode::Graphics320x200,
     [] {
         writeDacEntry(7, 1, 2, 3);
         writeDacScaled(2, 255, 20);
     }},
};

class EveryPrimitive : public ::testing::TestWithParam<Primitive> {};

Outcome run(const Primitive& p, std::int64_t offset, bool drawn) {
    testing_support::startMachine();
    setDisplayMode(p.mode);
    auto& m = machine();
    for (std::size_t i = 0; i < 64000; ++i) {
        screenMemory()[i] = std::uint8_t(i % 251);
        WorkPage.memory[i] = std::uint8_t(i % 253);
        BackPage.memory[i] = std::uint8_t(i % 241);
    }
    std::fill_n(m.vga.hiresData(), 640 * 480, std::uint8_t(9));
    ScreenTarget = WorkPage;
    locateText(3, 70);
    p.before_the_frame();
    m.charge(offset);
    testing_support::QuietHook hook;
    Outcome r;
    r.before = Machine::now();
    try {
        if (drawn) {
            m.clock.setHook(&hook);
            p.draw();
            m.clock.setHook(nullptr);
        } else {
            testing_support::drawUnseen(hook, p.draw);
        }
    } catch (const platform::RuntimeError& e) {
        m.clock.setHook(nullptr);
        r.error = e.what();
    }
    r.syncs = hook.calls;
    r.syncs.push_back(m.clock.nowPs());
    r.after = Machine::now();
    return r;
}

// Wherever the clock stands against its next sync point.
TEST_P(EveryPrimitive, ChargesMeetsTheHostAndFailsAsDrawnAndWritesNoPixel) {
    for (std::int64_t offset : {std::int64_t(0), 300 * kMs / 1000, kMs - 1}) {
        SCOPED_TRACE(offset);
        const Outcome drawn = run(GetParam(), offset, true);
        const Outcome undrawn = run(GetParam(), offset, false);
        EXPECT_EQ(undrawn.syncs, drawn.syncs);
        EXPECT_EQ(undrawn.error, drawn.error);
        EXPECT_TRUE(undrawn.after.samePixels(undrawn.before)) << "pixels written";
        EXPECT_EQ(undrawn.after.dac, drawn.after.dac);
        EXPECT_EQ(undrawn.after.cursor_row, drawn.after.cursor_row);
        EXPECT_EQ(undrawn.after.cursor_column, drawn.after.cursor_column);
        // So that the case shows something: drawn, it writes or fails.
        EXPECT_TRUE(!drawn.error.empty() || !drawn.after.samePixels(drawn.before) ||
                    drawn.after.dac != drawn.before.dac);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryPrimitive, ::testing::ValuesIn(kPrimitives),
                         [](const ::testing::TestParamInfo<Primitive>& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

class FrameScopeTest : public testing_support::MachineTest {};

// An effect that reads pixels in a frame that is not drawn finds stale ones:
// its first test fails.
TEST_F(FrameScopeTest, ReadingPixelsInAFrameThatIsNotDrawnIsALogicError) {
    static AreaBuffer buffer(4 + 16);
    const std::pair<const char*, std::function<void()>> reads[] = {
        {"peekPixel", [] { peekPixel(1, 1); }},
        {"screenPixel", [] { screenPixel(1, 1); }},
        {"floodFill", [] { floodFill(10, 10, 3); }},
        {"saveRect", [] { saveRect(0, 0, 3, 3, buffer); }},
        {"Page::pixel", [] { WorkPage.pixel(1, 1); }},
        {"ScreenTarget.peek", [] { ScreenTarget.peek(5); }},
        {"ScreenTarget.block", [] { ScreenTarget.block(); }},
        {"a copy from a page to a picture", [] { blockCopy(WorkPage.at(0), {&picture(), 0}, 10, 0); }},
    };
    ScreenTarget = WorkPage;
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(read());
        EXPECT_THROW(testing_support::drawUnseen(read), std::logic_error);
        EXPECT_NO_THROW(read());  // the mode ends with the frame, however it ends
    }
}

// A frame that learns whether another follows after its first copies.
TEST_F(FrameScopeTest, AnUndecidedFrameMakesItsCopiesOnlyIfItIsDrawnAfterAll) {
    for (const bool another_follows : {true, false}) {
        SCOPED_TRACE(another_follows);
        testing_support::startMachine();
        for (std::size_t i = 0; i < 64000; ++i) BackPage.memory[i] = std::uint8_t(i % 13);
        std::fill_n(WorkPage.memory.data(), 65536, std::uint8_t(200));
        testing_support::QuietHook hook;
        hook.unseen_until = std::int64_t(1) << 62;
        machine().clock.setHook(&hook);
        const std::int64_t start = machine().clock.nowPs();
        {
            FrameScope frame;
            blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
            blockCopy(WorkPage.at(100), WorkPage.at(64100), 1000, 0);  // copies the copy's bytes
            EXPECT_THROW(pokePixel(1, 1, 1), std::logic_error);  // drawing before it knows
            frame.decide(another_follows);
            EXPECT_EQ(frame.drawn(), !another_follows);
        }
        machine().clock.setHook(nullptr);
        EXPECT_EQ(machine().clock.nowPs() - start, (64000 + 1000) * machine().cost().ram_byte_copied);
        for (std::size_t i : {std::size_t(0), std::size_t(63999), std::size_t(64100), std::size_t(65099)}) {
            const std::uint8_t copied = std::uint8_t((i >= 64100 ? i - 64000 : i) % 13);
            EXPECT_EQ(WorkPage.memory[i], another_follows ? 200 : copied) << i;
        }
    }
}

// Stopped before it knows (a run-time error, the host's stop at a read), it
// leaves what a drawn frame leaves.
TEST_F(FrameScopeTest, AFrameLeftUndecidedMakesItsCopies) {
    for (std::size_t i = 0; i < 64000; ++i) BackPage.memory[i] = std::uint8_t(i % 13);
    testing_support::QuietHook hook;
    hook.unseen_until = std::int64_t(1) << 62;
    machine().clock.setHook(&hook);
    try {
        FrameScope frame;
        blockCopy(BackPage.at(0), WorkPage.at(0), 64000, 0);
        EXPECT_EQ(WorkPage.memory[500], 0);
        throw platform::RuntimeError("stopped");
    } catch (const platform::RuntimeError&) {
    }
    machine().clock.setHook(nullptr);
    EXPECT_EQ(WorkPage.memory[500], 500 % 13);
    EXPECT_FALSE(chargeOnly());
}

TEST_F(FrameScopeTest, AFrameIsDrawnWhenTheHostLooksSoonOrNoFrameFollows) {
    testing_support::QuietHook hook;
    machine().clock.setHook(&hook);
    const std::int64_t now = machine().clock.nowPs();
    for (const std::int64_t unseen_until : {std::int64_t(0), now + 999 * kMs, now + 1001 * kMs}) {
        hook.unseen_until = unseen_until;
        const bool nobody_looks = unseen_until > now + 1000 * kMs;
        EXPECT_EQ(FrameScope(true).drawn(), !nobody_looks) << unseen_until;
        EXPECT_TRUE(FrameScope(false).drawn());
        FrameScope undecided;
        EXPECT_EQ(chargeOnly(), nobody_looks);
        undecided.decide(false);
        EXPECT_TRUE(undecided.drawn());
    }
    machine().clock.setHook(nullptr);
}

TEST_F(FrameScopeTest, AFrameInsideAFrameIsALogicError) {
    FrameScope frame(true);
    EXPECT_THROW(FrameScope{true}, std::logic_error);
}

}  // namespace

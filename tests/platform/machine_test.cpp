// The machine: DAC port protocol, seconds clock, keyboard buffer, file names,
// and the clock's sync points and its real time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

using platform::machine;

TEST(Vga, DacProtocolWritesIndexThenThreeComponentsAndAdvances) {
    platform::Vga vga;
    vga.setMode(platform::VideoMode::Mode13h);
    vga.outPort(0x3C8, 200);
    for (std::uint8_t v : {1, 2, 3, 4, 5, 70}) vga.outPort(0x3C9, v);
    EXPECT_EQ(vga.dacEntry(200), (std::array<std::uint8_t, 3>{1, 2, 3}));
    // The index advanced after blue; components keep their low 6 bits.
    EXPECT_EQ(vga.dacEntry(201), (std::array<std::uint8_t, 3>{4, 5, 70 & 63}));
}

TEST(Vga, ModeSwitchLoadsTheDefaultPaletteAndClears) {
    platform::Vga vga;
    vga.setMode(platform::VideoMode::Mode13h);
    vga.video()[123] = 9;
    vga.outPort(0x3C8, 17);
    for (int i = 0; i < 3; ++i) vga.outPort(0x3C9, 0);
    vga.setMode(platform::VideoMode::Mode13h);
    EXPECT_EQ(vga.video()[123], 0);
    EXPECT_EQ(vga.dacEntry(17), (std::array<std::uint8_t, 3>{5, 5, 5}));
    EXPECT_EQ(vga.dacEntry(248), (std::array<std::uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(vga.dacEntry(12), (std::array<std::uint8_t, 3>{63, 21, 21}));
}

TEST(Vga, TextCellsAndHiresCharactersUseTheFont) {
    platform::Vga vga;
    vga.setMode(platform::VideoMode::Text);
    vga.putCharacter(24, 79, 'A', 4);
    EXPECT_EQ(vga.textCell(24, 79).character, 'A');
    EXPECT_EQ(vga.textCell(24, 79).attribute, 4);
    vga.setMode(platform::VideoMode::Mode12h);
    vga.putCharacter(0, 0, 0xDB, 9);  // the full block: every pixel of the 8 x 16 cell
    int set = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) set += vga.hiresPixel(x, y) == 9;
    EXPECT_EQ(set, 128);
}

class SecondsClock : public testing_support::MachineTest {};

TEST_F(SecondsClock, AdvancesInStandardTickStepsAndWrapsAtMidnight) {
    auto& m = machine();
    m.timeOfDay.setStart(86399.8);
    const auto before = m.timeOfDay.now();
    EXPECT_EQ(before.hours, 23);
    // One BIOS tick is about 54.9 ms: 50 ms later the clock may not have moved
    // by more than one step, and 200 ms later it has wrapped to just after 0.
    m.clock.charge(200 * platform::MachineClock::kPsPerMs);
    const auto after = m.timeOfDay.now();
    EXPECT_EQ(after.hours, 0);
    EXPECT_EQ(after.minutes, 0);
    EXPECT_EQ(after.seconds, 0);
    EXPECT_LT(after.hundredths, 20);
}

TEST(TimeOfDay, StepsAreOneBiosTick) {
    platform::MachineClock clock;
    clock.reset(platform::ClockKind::Simulated);
    platform::TimeOfDay tod(clock);
    tod.setStart(0);
    clock.charge(54 * platform::MachineClock::kPsPerMs);
    EXPECT_EQ(tod.biosTicks(), 0);
    clock.charge(1 * platform::MachineClock::kPsPerMs);
    EXPECT_EQ(tod.biosTicks(), 1);
}

TEST(Keyboard, HoldsFifteenKeysOldestFirstAndDropsWhenFull) {
    platform::Keyboard kb;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.push({std::uint8_t('a' + i), 0}));
    EXPECT_FALSE(kb.push({'z', 0}));
    EXPECT_EQ(kb.size(), 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(kb.pop()->ascii, 'a' + i);
    EXPECT_FALSE(kb.pop().has_value());
}

TEST(DosFiles, OnlyPlainNamesReachTheSearchPath) {
    for (const char* bad : {"", ".", "..", "../etc/passwd", "a/b", "C:X", "x\\y"}) {
        EXPECT_FALSE(platform::DosFiles::isPlainName(bad)) << bad;
    }
    EXPECT_TRUE(platform::DosFiles::isPlainName("ZB3-4.PCX"));
}

class CountingHook : public platform::SyncHook {
public:
    void onSync() override { ++calls; }
    int calls = 0;
};

TEST(MachineClock, CostedWorkReachesASyncPointEveryQuantum) {
    platform::MachineClock clock;
    clock.reset(platform::ClockKind::Simulated);
    CountingHook hook;
    clock.setHook(&hook);
    for (int i = 0; i < 1000; ++i) clock.charge(10 * platform::MachineClock::kPsPerNs * 1000);  // 10 us
    EXPECT_EQ(hook.calls, 10);  // 10 ms of work
    clock.syncPoint(0);
    EXPECT_EQ(hook.calls, 11);
}

// A host that presents slowly at some sync points, as a window under load does.
struct SlowHook : platform::SyncHook {
    std::chrono::milliseconds delay;
    int slow_calls;
    void onSync() override {
        if (slow_calls == 0) return;
        --slow_calls;
        std::this_thread::sleep_for(delay);
    }
};

// In real time, machine time is still the sum of the work done: a host that
// falls behind costs the show no time (it catches up without sleeping), and
// one that stalls is given up, counted in lostPs.
TEST(MachineClock, RealTimeLosesNoMachineTimeToASlowHost) {
    struct Case {
        std::chrono::milliseconds delay;
        int slow_calls;
        bool lost;
    };
    for (const Case c : {Case{std::chrono::milliseconds(30), 3, false}, Case{std::chrono::milliseconds(400), 1, true}}) {
        platform::MachineClock clock;
        clock.reset(platform::ClockKind::RealTime);
        SlowHook hook;
        hook.delay = c.delay;
        hook.slow_calls = c.slow_calls;
        clock.setHook(&hook);
        constexpr std::int64_t kStepPs = 100 * platform::MachineClock::kPsPerNs * 1000;  // 100 us
        for (int i = 0; i < 2000; ++i) clock.charge(kStepPs);  // 200 ms of work
        EXPECT_EQ(clock.nowPs(), 2000 * kStepPs) << c.delay.count();
        EXPECT_EQ(clock.lostPs() > 0, c.lost) << c.delay.count();
    }
}

}  // namespace

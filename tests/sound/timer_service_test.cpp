#include "sound/timer_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "platform/pc.h"

namespace {

int g_timed = 0;
int g_polled = 0;
int g_chained = 0;
void countTimed() { ++g_timed; }
void countPolled() { ++g_polled; }
void countChained() { ++g_chained; }

// Records what is written to the interval timer's ports in place of the timer itself.
struct PitSpy : pc::Device {
    std::vector<std::pair<uint16_t, uint8_t>> writes;
    void out(uint16_t port, uint8_t value) override { writes.emplace_back(port, value); }
};

class TimerService : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_machine(nullptr);
        g_timed = g_polled = g_chained = 0;
    }
    void TearDown() override { RetTimerInt(); }

    // The tests below play the interrupts themselves: the machine's own timer line is masked.
    static void maskTimerLine() { pc_outb(0x21, uint8_t(pc_inb(0x21) | 0x01)); }

    // One timer interrupt as the machine delivers it: through vector 8, interrupts disabled.
    static void interrupt() {
        pc_cli();
        pc_getvect(8)();
        pc_sti();
    }
};

TEST_F(TimerService, InstallAndRemoveProgramTheTimer) {
    PitSpy spy;
    pc::bus_map(0x40, 0x43, &spy);
    PCHandler bios = pc_getvect(8);

    SetTimerInt(countTimed, nullptr);
    EXPECT_NE(pc_getvect(8), bios);
    using W = std::vector<std::pair<uint16_t, uint8_t>>;
    EXPECT_EQ(spy.writes, (W{{0x43, 0x34}, {0x40, 0x95}, {0x40, 0x42}})) << "17045, about 70 Hz";

    spy.writes.clear();
    RetTimerInt();
    EXPECT_EQ(pc_getvect(8), bios);
    EXPECT_EQ(spy.writes, (W{{0x43, 0x34}, {0x40, 0x00}, {0x40, 0x00}})) << "back to 18.2 Hz";

    // Without an install it only resets the rate and leaves the vector alone.
    pc_setvect(8, countChained);
    spy.writes.clear();
    RetTimerInt();
    EXPECT_EQ(pc_getvect(8), countChained);
    EXPECT_EQ(spy.writes, (W{{0x43, 0x34}, {0x40, 0x00}, {0x40, 0x00}}));
    pc::bus_unmap(&spy);
}

TEST_F(TimerService, TimedRoutineRunsAtItsPeriodOnAverage) {
    maskTimerLine();
    pc_setvect(8, countChained);
    SetTimerInt(countTimed, countPolled);
    SetPollProcState(1);
    SetTimerProcState(1);
    SetTimerRate(65536);
    uint16_t frames = uFrameTime;
    uint64_t chainClocks = ulForOldVect;   // the counters run on from earlier installs

    // At 17045 clocks an interrupt, 65536 clocks come every 3 or 4 interrupts: 18 or 19 runs a
    // second, and over 100 seconds exactly the clocks' worth.
    for (int second = 0; second < 100; ++second) {
        int before = g_timed;
        for (int i = 0; i < 70; ++i) interrupt();
        int runs = g_timed - before;
        EXPECT_TRUE(runs == 18 || runs == 19) << runs << " in second " << second;
    }
    EXPECT_EQ(g_timed, int(7000ull * 17045 / 65536));
    EXPECT_EQ(g_polled, 7000);
    // The system clock is chained once for every 65536 clocks too, whatever the divisor.
    EXPECT_EQ(g_chained, int((chainClocks + 7000ull * 17045) / 65536));
    EXPECT_EQ(uint16_t(uFrameTime - frames), 7000);
}

TEST_F(TimerService, PeriodsAndDisabledRoutines) {
    maskTimerLine();
    SetTimerInt(countTimed, countPolled);
    for (int i = 0; i < 10; ++i) interrupt();
    EXPECT_EQ(g_timed + g_polled, 0) << "both routines start disabled";

    SetTimerProcState(1);
    SetTimerRate(1000);   // shorter than an interrupt: once every interrupt
    for (int i = 0; i < 10; ++i) interrupt();
    EXPECT_EQ(g_timed, 10);

    // Two periods' delay before the next run.
    SetTimerRate(17045 * 2);
    StartTimerAfter(2);
    g_timed = 0;
    for (int i = 0; i < 3; ++i) interrupt();
    EXPECT_EQ(g_timed, 0);
    interrupt();
    EXPECT_EQ(g_timed, 1);
    interrupt();
    interrupt();
    EXPECT_EQ(g_timed, 2);
}

// A timed routine that lets interrupts in and then waits for one.
int g_nestedSeen = 0;
void slowRoutine() {
    uint16_t before = uFrameTime;
    ++g_timed;
    pc_sti();
    while (uFrameTime == before) pc_idle();
    g_nestedSeen += uFrameTime - before;
    pc_cli();
}

TEST_F(TimerService, AnInterruptDuringTheRoutinesOnlyCountsClocks) {
    g_nestedSeen = 0;
    uint16_t frames = uFrameTime;
    SetTimerInt(slowRoutine, nullptr);
    SetTimerRate(1000);
    SetTimerProcState(1);
    // The machine's timer now interrupts at 70 Hz; run about half a second of it.
    pc_delay(500);
    RetTimerInt();
    EXPECT_GT(g_timed, 10);
    EXPECT_EQ(g_nestedSeen, g_timed) << "each wait saw one interrupt that did not run the routine";
    EXPECT_NEAR(uint16_t(uFrameTime - frames), 35, 2);
}

}  // namespace

/*
 * Checks the tick counter and the waits paced by it, on the emulated machine's clock. The
 * installed handler advances CurTimeCount at the rate changeTime sets, and DELAY waits until that
 * count is far enough past OldTimeCount, then copies it there for the next wait. Both counts are
 * shared globals, so the fixture zeroes them before each test.
 */
#include "engine/system/timer.h"

#include <gtest/gtest.h>

#include "tests/engine/machine_fixture.h"

namespace {

class Timer : public enginetest::MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        CurTimeCount = OldTimeCount = 0;
    }
    void TearDown() override
    {
        exitTimer();
        MachineTest::TearDown();
    }
};

void otherHandler() {}

TEST_F(Timer, PacedWaitDoesNotCatchUp)
{
    CurTimeCount = 3;   // a loop body that took three ticks
    OldTimeCount = 0;
    // The test has not called initTimer yet; the wait ends at once because 3 - 0 already covers
    // one tick.
    DELAY(1);
    EXPECT_EQ(OldTimeCount, 3);
    EXPECT_EQ(CurTimeCount, 3);

    initTimer();
    changeTime(Timer_Value[3]);
    DELAY(2);
    EXPECT_EQ(CurTimeCount, 5);
    EXPECT_EQ(OldTimeCount, 5);
}

TEST_F(Timer, AWaitAfterTheCounterWasRestartedStartsFromNow)
{
    initTimer();
    changeTime(Timer_Value[5]);
    // Waiting for the counter to pass this mark would take 100000 ticks; at 100 a second the limit
    // below allows two.
    OldTimeCount = 100000;
    CurTimeCount = 0;
    const uint64_t before = pc_time_us();
    DELAY(1);
    EXPECT_EQ(OldTimeCount, 1);
    EXPECT_LT(pc_time_us() - before, 20000u);
}

TEST_F(Timer, EveryFrameRateTicksAtItsRate)
{
    initTimer();
    for (int rate = 0; rate < 6; ++rate) {
        SCOPED_TRACE(rate);
        changeTime(Timer_Value[rate]);
        DELAY(1);   // start on a tick
        const int start = CurTimeCount;
        pc_delay(1000);
        EXPECT_NEAR(CurTimeCount - start, 50 + 10 * rate, 1);
    }
    changeTime(0xFFFF);
    DELAY(1);
    const int start = CurTimeCount;
    pc_delay(1000);
    EXPECT_NEAR(CurTimeCount - start, 18, 1);   // the BIOS rate
}

TEST_F(Timer, TheOriginalVectorComesBackWhateverTheOrder)
{
    pc_setvect(0x1C, otherHandler);
    exitTimer();   // nothing installed yet: nothing to restore
    EXPECT_EQ(pc_getvect(0x1C), &otherHandler);
    initTimer();
    // The second call must not save NewIntr1C as the vector to restore, or exitTimer would leave
    // it installed.
    initTimer();   // the screens install it again without removing it
    EXPECT_EQ(pc_getvect(0x1C), &NewIntr1C);
    exitTimer();
    EXPECT_EQ(pc_getvect(0x1C), &otherHandler);
    exitTimer();
    EXPECT_EQ(pc_getvect(0x1C), &otherHandler);
}

}  // namespace

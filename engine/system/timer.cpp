#include "engine/system/timer.h"

#include <cstdint>

#include "engine/audio/sound_effects.h"
#include "platform/pc.h"

int CurTimeCount = 0;
int OldTimeCount = 0;
const unsigned short Timer_Value[6] = {23864, 19886, 17045, 14914, 13257, 11931};

namespace {

constexpr uint8_t kTimerVector = 0x1C;
constexpr uint16_t kPitCommand = 0x43;
constexpr uint16_t kPitChannel0 = 0x40;
constexpr uint8_t kChannel0RateGenerator = 0x3C;

PCVectorHook OldIntr1C{kTimerVector};

}  // namespace

void NewIntr1C()
{
    ++CurTimeCount;
}

void initTimer()
{
    OldIntr1C.install(NewIntr1C);
}

void exitTimer()
{
    OldIntr1C.remove();
}

bool timerInstalled()
{
    return OldIntr1C.installed();
}

void changeTime(unsigned short divisor)
{
    pc_outb(kPitCommand, kChannel0RateGenerator);
    pc_outb(kPitChannel0, static_cast<uint8_t>(divisor & 0xFF));
    pc_outb(kPitChannel0, static_cast<uint8_t>(divisor >> 8));
}

void delay(unsigned milliseconds)
{
    pc_delay(milliseconds);
}

void DELAY(int n)
{
    // A loop that restarted the counter without resetting OldTimeCount would otherwise wait for
    // the counter to climb all the way back; start the wait from now instead.
    if (CurTimeCount < OldTimeCount)
        OldTimeCount = CurTimeCount;
    while (CurTimeCount - OldTimeCount < n) {
        SBUPDATE();
        pc_idle();
    }
    OldTimeCount = CurTimeCount;
}

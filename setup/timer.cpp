/*
 * Counts timer interrupts on vector 1Ch in CurTimeCount and sets the rate at which they come.
 */
#include "setup/timer.h"

#include "platform/pc.h"

volatile int CurTimeCount;

namespace {

PCVectorHook OldTimerHandler{0x1C};

void TimerHandler()
{
    CurTimeCount = CurTimeCount + 1;
}

}  // namespace

void initTimer()
{
    OldTimerHandler.install(TimerHandler);
}

void exitTimer()
{
    OldTimerHandler.remove();
}

bool timerInstalled()
{
    return OldTimerHandler.installed();
}

void changeTime(uint16_t divisor)
{
    // 3Ch selects counter 0 with the low byte first, so the order of the next two writes matters:
    // 17045 goes out as 95h, 42h.
    pc_outb(0x43, 0x3C);
    pc_outb(0x40, static_cast<uint8_t>(divisor));
    pc_outb(0x40, static_cast<uint8_t>(divisor >> 8));
}

#include "setup/timer.h"

#include "platform/pc.h"

volatile int CurTimeCount;

namespace {

PCHandler OldTimerHandler = nullptr;
bool Installed = false;

void TimerHandler()
{
    CurTimeCount = CurTimeCount + 1;
}

}  // namespace

void initTimer()
{
    OldTimerHandler = pc_getvect(0x1C);
    pc_setvect(0x1C, TimerHandler);
    Installed = true;
}

void exitTimer()
{
    if (!Installed)
        return;
    pc_setvect(0x1C, OldTimerHandler);
    Installed = false;
}

bool timerInstalled()
{
    return Installed;
}

void changeTime(uint16_t divisor)
{
    pc_outb(0x43, 0x3C);
    pc_outb(0x40, static_cast<uint8_t>(divisor));
    pc_outb(0x40, static_cast<uint8_t>(divisor >> 8));
}

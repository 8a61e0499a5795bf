// The timer service. The handler acknowledges the interrupt first, so a client routine that
// enables interrupts and runs long only lets the next interrupts count their clocks.
#include "sound/timer_service.h"

#include "platform/pc.h"

uint16_t uFrameTick = 17045;
uint32_t ulTimerTick = 0;
uint32_t ulDelayTick = 65536;
uint32_t ulUserFrameTick = 65536;
uint32_t ulForOldVect = 0;
uint16_t uFrameTime = 0;
uint8_t bTimerFlag = 0;
int iTimerActive = 0;
int iPollActive = 0;

namespace {

constexpr uint8_t kTimerVector = 8;
constexpr uint32_t kSystemClockPeriod = 65536;

TimerProc TimerIntProc = NullFunc;
TimerProc PollFunc = NullFunc;
PCHandler OldTimer = nullptr;

// Channel 0, low then high byte, mode 2 (rate generator).
void programChannel0(uint16_t divisor) {
    pc_outb(0x43, 0x34);
    pc_outb(0x40, uint8_t(divisor & 0xFF));
    pc_outb(0x40, uint8_t(divisor >> 8));
}

void TimerInt() {
    pc_outb(0x20, 0x20);
    ++uFrameTime;
    ulTimerTick += uFrameTick;
    ulForOldVect += uFrameTick;
    if (bTimerFlag) return;

    bTimerFlag = 1;
    programChannel0(uFrameTick);
    if (iPollActive) PollFunc();
    if (iTimerActive && ulTimerTick >= ulDelayTick) {
        // The remainder stays, so the average rate is exact, quantised to interrupts.
        ulTimerTick -= ulDelayTick;
        TimerIntProc();
        ulDelayTick = ulUserFrameTick;
    }
    if (ulForOldVect >= kSystemClockPeriod) {
        ulForOldVect -= kSystemClockPeriod;
        if (OldTimer) pc_chain(OldTimer);
    }
    bTimerFlag = 0;
}

}  // namespace

void NullFunc() {}

void SetTimerInt(TimerProc timerProc, TimerProc pollProc) {
    TimerIntProc = timerProc ? timerProc : NullFunc;
    PollFunc = pollProc ? pollProc : NullFunc;
    ulTimerTick = 0;
    ulUserFrameTick = 65536;
    ulDelayTick = 65536;
    uFrameTick = 17045;
    iTimerActive = 0;
    iPollActive = 0;
    pc_cli();
    OldTimer = pc_getvect(kTimerVector);
    pc_setvect(kTimerVector, TimerInt);
    programChannel0(uFrameTick);
    pc_sti();
}

void RetTimerInt() {
    pc_cli();
    iTimerActive = 0;
    iPollActive = 0;
    if (OldTimer) pc_setvect(kTimerVector, OldTimer);
    OldTimer = nullptr;
    programChannel0(0);
    pc_sti();
}

void SetTimerRate(uint32_t ticks) {
    ulTimerTick = 0;
    if (ticks < uFrameTick) ticks = uFrameTick;
    ulUserFrameTick = ticks;
    ulDelayTick = ticks;
}

void StartTimerAfter(uint16_t periods) { ulDelayTick = ulUserFrameTick * periods; }

void SetTimerProcState(int on) { iTimerActive = on; }

void SetPollProcState(int on) { iPollActive = on; }

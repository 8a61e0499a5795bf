// The timer service: takes over the hardware timer interrupt (IRQ 0) at about 70 Hz and runs two
// client routines from it, a poll routine on every interrupt and a timed routine at a period the
// client gives in timer clocks (1193182 Hz). The system clock keeps its 18.2 Hz through the
// previous handler, which is called once for every 65536 clocks that pass.
#pragma once

#include <cstdint>

using TimerProc = void (*)();

extern uint16_t uFrameTick;
extern uint32_t ulTimerTick;
extern uint32_t ulDelayTick;
extern uint32_t ulUserFrameTick;
extern uint32_t ulForOldVect;
extern uint16_t uFrameTime;
extern uint8_t bTimerFlag;
extern int iTimerActive;
extern int iPollActive;

// Installs the handler with both routines disabled (a null routine does nothing).
void SetTimerInt(TimerProc timerProc, TimerProc pollProc);
// Disables both routines, gives interrupt 8 back to the handler found at install time and sets
// the timer to its standard 18.2 Hz.
void RetTimerInt();
// The timed routine's period in timer clocks, at least one interrupt period.
void SetTimerRate(uint32_t ticks);
// The timed routine runs next after `periods` of its periods.
void StartTimerAfter(uint16_t periods);
void SetTimerProcState(int on);
void SetPollProcState(int on);
void NullFunc();

// The tick counter and the pacing rule every loop of the game follows.
//
// The interval timer's channel 0 is reprogrammed to the wanted rate and interrupt 1Ch (called by
// the BIOS on every tick) is hooked to count ticks. A paced wait busy-waits until the counter has
// moved on by n ticks since the previous wait; a slow frame is not caught up.
#pragma once

extern int CurTimeCount;
extern int OldTimeCount;
// Channel-0 divisors for 50, 60, 70, 80, 90 and 100 ticks per second, indexed by FrameRate.
extern const unsigned short Timer_Value[6];

// The interrupt 1Ch handler: counts one tick.
void NewIntr1C();
// Hooks interrupt 1Ch. However often the screens call it, the vector saved is the one in place
// before the first call, and exitTimer puts exactly that one back.
void initTimer();
void exitTimer();
// Programs channel 0: rate generator, low then high byte of the divisor (0xFFFF = the BIOS rate).
void changeTime(unsigned short divisor);
// The runtime library's short fixed pause.
void delay(unsigned milliseconds);
// Waits until n ticks have passed since the previous wait, keeping the mixer fed meanwhile.
void DELAY(int n);

bool timerInstalled();

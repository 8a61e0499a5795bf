// The setup program's tick: interrupt 1Ch counts timer periods in CurTimeCount.
#pragma once

#include <cstdint>

extern volatile int CurTimeCount;

// About 70 ticks a second while the program runs; FFFFh is the BIOS's 18.2 Hz.
constexpr uint16_t SETUP_TIMER_DIVISOR = 17045;
constexpr uint16_t BIOS_TIMER_DIVISOR = 0xFFFF;

void initTimer();
void exitTimer();
bool timerInstalled();
void changeTime(uint16_t divisor);

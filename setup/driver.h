// The setup program's driver: start-up, the main loop over the screens, the status line, fatal
// errors and shutdown.
#pragma once

#include <cstdint>

#include "sound/sound.h"

// Advanced by 1, 2 and 3 on every pass of the main loop; screens take an animation style from
// their low bits.
extern uint32_t RandomCount1, RandomCount2, RandomCount3;

// Screen results.
constexpr int SCREEN_STAY = 0;
constexpr int SCREEN_NEXT = 1;
constexpr int SCREEN_BACK = -3;

void InitialSetSound(SBInitParam* param);
void DestroySetSound();
// Restores the screen and the handlers, prints the message and ends the program with status 1.
[[noreturn]] void ErrorMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The test screen starts the sound library; shutdown closes it only then.
void setSoundStarted();

// The text of the status line for the block and the two settings of the program.
void BuildStatusLine(const SBInitParam& param, int reverse_stereo, int language, char* out, int size);

// The whole program after the machine is up: start-up, the screens, shutdown. Returns the exit
// status.
int RunSetup();

// The main loop's state: which screen runs. Exposed for the tests that drive single passes.
extern int SetupState;
// One pass of the main loop; false once the program is to leave.
bool SetupPass(SBInitParam* param);

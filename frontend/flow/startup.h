// Start-up, the screen-state driver and shutdown: the resources that live for the whole run.
#pragma once

#include "engine/system/run_settings.h"

// Reads "zindle.cfg", running the setup program first when there is none. A file that is not a
// whole record, or names a frame rate or language the game does not have, is refused.
void LoadSoundCFG();
// An optional first argument "80", "90" or "100" selects that frame rate for this run.
void applyFrameRateArgument(int argc, char** argv);

// Everything up to the first screen state, which becomes MainProcessPTR.
void startUp(int argc, char** argv, char (*firstState)());
// The moment the driver waits after start-up before the first screen state; a program that steps
// the screen states itself waits it too, so its keys meet the same frames.
void waitBeforeFirstState();
// Runs the screen states until one returns 0, after that wait.
void runScreenStates();
// Puts the machine back: sound card, keyboard, timer rate and hook, text mode; prints the
// farewell line and frees the drawing buffer.
void shutDown();

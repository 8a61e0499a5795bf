// The run's settings and shared start-up results: read from "zindle.cfg" and the command line at
// start-up, read by every floor above. The screen-state pointer lives here too, so that lower
// floors can hand over to a state the front end fills in.
#pragma once

#include <cstdint>

#include "sound/sound.h"

// The current screen state: does its work, stores its successor here and returns 1; 0 ends the
// program.
extern char (*MainProcessPTR)();

extern char Language;
extern char MultiScroll;
extern char FrameRate;
extern int FrameCount;
extern char ControlType, Control1PType, Control2PType;
extern unsigned short SoundVolume, MusicVolume;
extern char SoundFlag;
extern char CDMusicFlag;
extern char DriveLetter;
extern char CDTrackNumber, VisualInCD;
extern int ItemCreateProbability;
extern unsigned char* ScreenMemoryBuffer;
extern SBInitParam SBParam;
extern char ReverseStereo;
extern char JoystickEnable;

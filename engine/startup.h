// Start-up, configuration and the main loop: the resources that live for the whole run.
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

// Reads "zindle.cfg", running the setup program first when there is none. A file that is not a
// whole record, or names a frame rate or language the game does not have, is refused.
void LoadSoundCFG();
// An optional first argument "80", "90" or "100" selects that frame rate for this run.
void applyFrameRateArgument(int argc, char** argv);
// Finds the CD-ROM drive and reads the disc's track table; stops the program when there is no
// driver or the drive never becomes ready. Music is enabled only when the table was read.
void startCDAudio();

// Everything up to the first screen state, which becomes MainProcessPTR.
void startUp(int argc, char** argv, char (*firstState)());
// Runs the screen states until one returns 0.
void runScreenStates();
// Puts the machine back: sound card, keyboard, timer rate and hook, text mode; prints the
// farewell line and frees the drawing buffer.
void shutDown();

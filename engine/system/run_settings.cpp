/*
 * Gives the shared settings their storage and their values before start-up reads any: zero or
 * null, except Control1PType and Control2PType, which begin as 3 and 2.
 */
#include "engine/system/run_settings.h"

char (*MainProcessPTR)() = nullptr;

char Language = 0;
char MultiScroll = 0;
char FrameRate = 0;
int FrameCount = 0;
char ControlType = 0, Control1PType = 3, Control2PType = 2;
unsigned short SoundVolume = 0, MusicVolume = 0;
char SoundFlag = 0;
char CDMusicFlag = 0;
char DriveLetter = 0;
char CDTrackNumber = 0, VisualInCD = 0;
int ItemCreateProbability = 0;
unsigned char* ScreenMemoryBuffer = nullptr;
SBInitParam SBParam = {};
char ReverseStereo = 0;
char JoystickEnable = 0;

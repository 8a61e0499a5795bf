// The setup program's use of "zindle.cfg": the settings it keeps besides the card block, reading
// them at start and writing them from the save screen.
#pragma once

#include <cstdint>

#include "sound/sound.h"

extern char e_ReverseStereo;    // 1: left and right are swapped for this card
extern char e_SelectLanguage;   // 0 Korean, 1 English
extern int16_t g_SoundVolume;
extern int16_t g_MusicVolume;
extern char g_FrameRate;
extern int32_t g_FrameCount;
extern char g_MultiScroll;

// The program's start values of the settings (the block is the caller's).
void ResetSetupSettings();
// Reads the file, or builds first-run values (the card's resources from BLASTER). Always 1.
int LoadSoundCFG(SBInitParam* param);
// Writes the file; a failure ends the program.
int SaveSoundCFG(SBInitParam* param);

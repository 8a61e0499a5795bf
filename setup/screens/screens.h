// The setup program's screens. Each is a step machine called once per pass of the main loop with
// the card block and the first-entry flag (a call that finds the flag set builds the screen's
// texts, starts from its first step and clears the flag). It returns SCREEN_STAY, SCREEN_NEXT or
// SCREEN_BACK. Animation runs only on a timer tick; keys are read on every call and a key acted
// upon is cleared so that it acts once.
#pragma once

#include <cstdint>

#include "setup/anime.h"
#include "sound/sound.h"

// ---- The tick protocol shared by the screens --------------------------------------------------
// True when a timer tick has come since the last animation step.
bool TickDue();
// Ends an animation step: shows the frame, redraws the background, waits for the next tick.
void FinishTick();
// The animation style the screens pass to their texts.
int TextStyle();

// ---- Welcome screen ------------------------------------------------------------------------------
int WelcomeMessage(SBInitParam* param, int* first);
extern CAnimeList wlTitle, wlUsage;
extern int g_WelcomeStep, g_wccount, g_WelcomeHideFinished;

// ---- Sound-card screen ------------------------------------------------------------------------------
int SelectSoundCard(SBInitParam* param, int* first);
extern CAnime scTitle;
extern CAnimeList scList;
extern int g_SelectSoundCardStep, g_SelectSoundCard, g_SelectSoundCardHideFinished;
// The card codes of the list's lines, ending with FFFFh.
extern const uint16_t VersionList[7];

// ---- Settings screen --------------------------------------------------------------------------------
int SelectSettings(SBInitParam* param, int* first);
extern CAnime setTitle, setPort, setIrq, setDma, setDone;
extern CAnimeList setList;
extern int SelectSettingStep, g_SelectSetting, g_SelectPort, g_SelectIrq, g_SelectDma, g_EditIndex,
    g_count, g_SelectSettingHideFinished;
extern const uint16_t PortList[9];
extern const uint8_t IRQList[7];
extern const uint8_t DMAList[7];
// List indexes of a block's values; a value not in its list gives the index of the program's
// default (220h, IRQ 5, DMA 1).
int GetPort(uint16_t port);
int GetIrq(uint8_t irq);
int GetDma(uint8_t dma);

// ---- Test screen ------------------------------------------------------------------------------------
int TestCard(SBInitParam* param, int* first);
extern CAnime stTitle, stTest, stCenter, stLeft, stRight, stTestagain;
extern CAnimeList stSuccess, stFailure, stTestagainlist;
extern int g_TestStep, g_tscount, g_TestCardHideFinished, g_pan, g_channel;
extern int16_t g_sample;
// The test sample's pitch: its own rate.
constexpr uint16_t TEST_PERIOD = 1713;
constexpr int TEST_POSITION_TICKS = 70;

// ---- Save screen ------------------------------------------------------------------------------------
int SaveAndExit(SBInitParam* param, int* first);
extern CAnimeList seList;
extern int g_SaveAndExitStep, g_SaveAndExitDelay, g_SaveAndExitHideFinished;

// Frees the texts of every screen.
void DestroyScreenTexts();

/*
 * Brings the machine into graphics mode, runs the setup screens one pass at a time, and puts
 * everything back on leaving. SetupState selects the work of a pass: a preparing state sets
 * FirstEntry, the state after it calls the screen, and the screen's result is added to SetupState.
 * Normal exit, the quit handler and fatal errors all go through DestroySetSound, which relies on
 * flags to undo only what was set up.
 */
#include "setup/driver.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pc.h"
#include "setup/glyphs.h"
#include "setup/keyboard.h"
#include "setup/light.h"
#include "setup/resources.h"
#include "setup/screens/screens.h"
#include "setup/setup_config.h"
#include "setup/timer.h"
#include "setup/video.h"

uint32_t RandomCount1, RandomCount2, RandomCount3;
int SetupState;

namespace {

int FirstEntry;
bool QuitFlag;
bool GraphicsMode;
bool SoundStarted;
constexpr int kStatusLineState = 11;
constexpr int kBorderColour = 40;

void shutdownOnQuit()
{
    DestroySetSound();
}

}  // namespace

void setSoundStarted()
{
    SoundStarted = true;
}

bool TickDue()
{
    return CurTimeCount != 0;
}

// Clearing the count drops ticks that piled up during a slow pass, so the screens slow down and do
// not try to catch up.
void FinishTick()
{
    VideoCopyAll();
    showBackGround();
    CurTimeCount = 0;
}

int TextStyle()
{
    return static_cast<int>(RandomCount1 & 3);
}

void DestroyScreenTexts()
{
    for (CAnimeList* l : {&wlTitle, &wlUsage, &scList, &setList, &stSuccess, &stFailure, &stTestagainlist, &seList})
        l->DestroyAnimeList();
    for (CAnime* a : {&scTitle, &setTitle, &setPort, &setIrq, &setDma, &setDone, &stTitle, &stTest, &stCenter,
                      &stLeft, &stRight, &stTestagain})
        a->DestroyAnime();
}

void InitialSetSound(SBInitParam* param)
{
    setBlackPalette();
    static const char* const kHcodeArgs[] = {"/E", nullptr};
    pc_exec("HCODE", kHcodeArgs);
    setVGAMode(0x13);
    // Set right after the mode change, so that an error while loading the resources below still
    // brings text mode back.
    GraphicsMode = true;
    // Setting a video mode loads default colours, so the palette is blacked out again; RunSetup
    // sets the real one after the background is drawn.
    setBlackPalette();
    setBorderColor(kBorderColour);
    InitialVirtualVideo();
    initKey();
    FPloadPCX(SETUP_RESOURCE_FILE, RES_BACKGROUND);
    FPloadSprite(SETUP_RESOURCE_FILE, RES_GLYPHS);
    FPloadPal(SETUP_RESOURCE_FILE, RES_PALETTE);
    FPOpenLight(SETUP_RESOURCE_FILE, RES_LIGHT);
    initTimer();
    changeTime(SETUP_TIMER_DIVISOR);
    // These defaults must be in place before RunSetup calls LoadSoundCFG on the same block.
    std::memset(param, 0, sizeof *param);
    param->Dma = 1;
}

void DestroySetSound()
{
    if (SoundStarted) {
        SBClose();
        SoundStarted = false;
    }
    DestroyScreenTexts();
    DestroyLight();
    freeSprite();
    exitKey();
    if (GraphicsMode) {
        setVGAMode(3);
        GraphicsMode = false;
    }
    if (timerInstalled()) {
        changeTime(BIOS_TIMER_DIVISOR);
        exitTimer();
    }
    DestroyVirtualVideo();
}

void ErrorMsg(const char* format, ...)
{
    // Shutdown comes first because the message has to be printed in text mode, after the mode
    // change that clears the screen.
    DestroySetSound();
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
    std::exit(1);
}

// Port 0x220, IRQ 5 and DMA 1 on version 0x300 give "SBPRO. 220. 5. 1. NOFLIP. ENG". The IRQ is in
// hex, so 10 shows as A. An unlisted version leaves out the card name.
void BuildStatusLine(const SBInitParam& param, int reverse_stereo, int language, char* out, int size)
{
    const char* lang = language == 0 ? "KOR" : language == 1 ? "ENG" : "";
    if (param.Version == 0) {
        std::snprintf(out, static_cast<size_t>(size), "NO SOUND, %s", lang);
        return;
    }
    const char* card = "";
    switch (param.Version) {
    case 0x100: card = "SB1.0. "; break;
    case 0x200: card = "SB2.0. "; break;
    case 0x201: card = "SB2.1. "; break;
    case 0x300: card = "SBPRO. "; break;
    case 0x400: card = "SB 16. "; break;
    }
    std::snprintf(out, static_cast<size_t>(size), "%s%3X. %X. %d. %s%s", card, param.Port, param.Irq, param.Dma,
                  reverse_stereo ? "FLIP. " : "NOFLIP. ", lang);
}

bool SetupPass(SBInitParam* param)
{
    if (SetupState != kStatusLineState) {
        char status[64];
        BuildStatusLine(*param, e_ReverseStereo, e_SelectLanguage, status, sizeof status);
        putString(VISIBLE_LEFT, VISIBLE_TOP, status, 0, 0);
    }
    // A result of 1 leads to the next preparing state, and -3 to that of the screen before: 9
    // becomes 6, which leads to 7 again. Going back from the first screen gives 0, which quits.
    switch (SetupState) {
    case 0:
    case 1:
        QuitFlag = true;
        break;
    case 2:
        FirstEntry = 1;
        SetupState = 3;
        break;
    case 3:
        SetupState += WelcomeMessage(param, &FirstEntry);
        break;
    case 4:
        FirstEntry = 1;
        SetupState = 5;
        [[fallthrough]];
    case 5:
        SetupState += SelectSoundCard(param, &FirstEntry);
        break;
    case 6:
        // Without a card there is nothing to set or test, so both screens are passed over.
        if (param->Version == 0) {
            SetupState = 10;
            break;
        }
        FirstEntry = 1;
        SetupState = 7;
        [[fallthrough]];
    case 7:
        SetupState += SelectSettings(param, &FirstEntry);
        break;
    case 8:
        FirstEntry = 1;
        SetupState = 9;
        break;
    case 9:
        SetupState += TestCard(param, &FirstEntry);
        break;
    case 10:
        FirstEntry = 1;
        SetupState = 11;
        [[fallthrough]];
    case 11:
        if (SaveAndExit(param, &FirstEntry))
            QuitFlag = true;
        break;
    default:
        QuitFlag = true;
        break;
    }
    RandomCount1 += 1;
    RandomCount2 += 2;
    RandomCount3 += 3;
    return !QuitFlag;
}

int RunSetup()
{
    SBInitParam param;
    // Registered before start-up, so that a quit at any later point restores the machine.
    pc_set_quit_handler(shutdownOnQuit);
    ResetSetupSettings();
    QuitFlag = false;
    InitialSetSound(&param);
    LoadSoundCFG(&param);
    showBackGround();
    setPalette();
    CurTimeCount = 0;
    SetupState = 2;
    // The loop never waits: it spins, and the screens act on timer ticks.
    while (SetupPass(&param))
        pc_idle();
    for (int p = 100; p >= 1; --p)
        fadeInOutBlack(p);
    DestroySetSound();
    return 0;
}

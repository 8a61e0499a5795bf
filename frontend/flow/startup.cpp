/*
 * Brings the program up, drives it and takes it down. startUp installs the hooks, reads the
 * configuration into globals, opens the archives, allocates the drawing buffer, sets up input,
 * video and sound, and leaves the first state in MainProcessPTR. runScreenStates then calls
 * whatever that pointer holds, so a state picks its successor by writing the pointer before it
 * returns. shutDown undoes the sound, keyboard, timer and video mode set-up and frees the buffer.
 */
#include "frontend/flow/startup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "frontend/flow/stage_services.h"
#include "engine/files/archives.h"
#include "engine/audio/cd_audio.h"
#include "engine/system/fatal.h"
#include "engine/actors/hero_pools.h"
#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_card.h"
#include "engine/system/timer.h"
#include "heroes/status_bar.h"
#include "platform/pc.h"
#include "config/config_file.h"

namespace {

void openArchives()
{
    FMerg1.loadFile("ZINDLE.DA1");
    FMerg2.loadFile("ZINDLE.DA2");
    FMerg3.loadFile("ZINDLE.DA3");
    FMerg4.loadFile("ZINDLE.DA4");
    FMerg5.loadFile("ZINDLE.DA5");
}

}  // namespace

void LoadSoundCFG()
{
    ZindleConfig config;
    int length = readConfigFile(CONFIG_FILE_NAME, config);
    if (length < 0) {
        setBlackPalette();
        if (pc_exec("VZSETUP.EXE", nullptr) != 0)
            fatalError("\nZindle Configuration Failed!\nCheck VZSETUP.EXE\n");
        length = readConfigFile(CONFIG_FILE_NAME, config);
        if (length < 0)
            fatalError("\nZindle Configuration Failed!");
    }
    // A short record would leave settings unset, and FrameRate indexes the timer table.
    if (length != static_cast<int>(CONFIG_FILE_SIZE) || config.FrameRate > 5 || config.Language > 1)
        fatalError("\nZindle Configuration Failed!");

    SBParam = config.Card;
    ReverseStereo = static_cast<char>(config.ReverseStereo);
    Language = static_cast<char>(config.Language);
    SoundVolume = static_cast<unsigned short>(config.SoundVolume);
    MusicVolume = static_cast<unsigned short>(config.MusicVolume);
    FrameRate = static_cast<char>(config.FrameRate);
    FrameCount = config.FrameCount;
    MultiScroll = static_cast<char>(config.MultiScroll);
}

// Must run after LoadSoundCFG, whose values it overrides: "90" sets FrameRate 4 and FrameCount 90.
// The match is exact, and any other text leaves the configured rate in force.
void applyFrameRateArgument(int argc, char** argv)
{
    if (argc < 2 || !argv[1])
        return;
    struct Choice {
        const char* argument;
        char rate;
        int count;
    };
    constexpr Choice kChoices[] = {{"80", 3, 80}, {"90", 4, 90}, {"100", 5, 100}};
    for (const Choice& c : kChoices) {
        if (std::strcmp(argv[1], c.argument) == 0) {
            FrameRate = c.rate;
            FrameCount = c.count;
        }
    }
}

void startUp(int argc, char** argv, char (*firstState)())
{
    // Every hook the lower floors call up through, before anything can call one.
    installFrontEndServices();
    allocateHeroPools();

    ControlType = 0;
    Control1PType = 3;
    Control2PType = 2;

    LoadSoundCFG();

    // The outside commands of the original start-up ran with the palette blacked out.
    getPalette();
    setBlackPalette();
    const char* const hcodeArgs[] = {"/E", nullptr};
    pc_exec("HCODE", hcodeArgs);
    pc_exec("cls", nullptr);
    setPalette();

    openArchives();

    resetEffectRing();

    // The trailing parentheses zero the buffer; nothrow makes a failed allocation return null,
    // which the next test turns into a message.
    ScreenMemoryBuffer = new (std::nothrow) unsigned char[SCREEN_BUFFER_SIZE]();
    if (!ScreenMemoryBuffer)
        fatalError("\nNot Enough Memory!");
    // Points into the same allocation, so it must never be freed by itself.
    VirtualBuffer = ScreenMemoryBuffer + VIRTUAL_BUFFER_OFFSET;

    ItemCreateProbability = 33;
    // A card version of 0 means no sound, and both startSoundCard and panEffectRing are then
    // skipped.
    SoundFlag = SBParam.Version != 0 ? 1 : 0;

    applyFrameRateArgument(argc, argv);

    startCDAudio();

    initKey();
    setVGAMode(0x13);
    setBlackPalette();

    if (checkJoyStick()) {
        JoystickEnable = 1;
        Joystick_Calibrate();
    } else {
        JoystickEnable = 0;
    }
    setBlackPalette();
    clearVGA();

    if (SoundFlag)
        startSoundCard();

    loadStatusBar(29);

    MainProcessPTR = firstState;
    if (SoundFlag)
        panEffectRing();
}

void waitBeforeFirstState() { delay(100); }

void runScreenStates()
{
    waitBeforeFirstState();
    // The pointer is read afresh on each pass, because the state just run may have replaced it.
    while ((*MainProcessPTR)()) {
    }
}

void shutDown()
{
    shutdownSoundCard();
    exitKey();
    changeTime(0xFFFF);
    exitTimer();
    // Text mode has to be back before the farewell line is printed, or it would not land on a text
    // screen.
    setVGAMode(3);
    std::printf("\nThanks for Playing Vintry ZINDLE!");
    std::fflush(stdout);
    delete[] ScreenMemoryBuffer;
    ScreenMemoryBuffer = nullptr;
    VirtualBuffer = nullptr;
    cdRelease();
}

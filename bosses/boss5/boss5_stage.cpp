/*
 * Loads the fifth boss's stage and carries it through intro, fight and end scene. The intro and
 * the end scene run their own frame loops here, with the actors drawn over the still picture,
 * while the fight belongs to playBossOckStage(), with a start and an enemy step supplied here.
 * EndFlag is cleared as each part begins, and a nonzero value ends the two scene loops.
 * MainProcessPTR hands control on, to the fight after the intro and to the ending after the last
 * scene. The pictures and pixel tables come with loadBossOckStage() and go with
 * deleteBossOckStage().
 */
#include "bosses/boss5/boss5_stage.h"
#include "engine/system/hooks.h"

#include <cstdio>
#include <vector>

#include "bosses/boss5/ock_scripts.h"
#include "bosses/boss5/ocking.h"
#include "bosses/boss_modules.h"
#include "bosses/boss_stage.h"
#include "engine/audio/cd_audio.h"
#include "engine/actors/enemy_control.h"
#include "engine/system/fatal.h"
#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/files/pictures.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "platform/pc.h"
#include "play/camera_start.h"
#include "world/camera.h"
#include "world/effects/quake.h"
#include "play/show_list.h"
#include "play/stage_heroes.h"
#include "play/stage_module.h"
#include "play/stage_services.h"
#include "world/stage_state.h"

// The still picture and the arena picture, both owned by this stage.
unsigned char* Back1PTR = nullptr;
unsigned char* Back2PTR = nullptr;
// Entry i of the two tables together names one pixel of the picture, inside its bounds once
// loadOckOrder() has returned.
int16_t* OckBackX = nullptr;
int16_t* OckBackY = nullptr;

namespace {

constexpr StageEntry kSprites[] = {{88, 16}};
constexpr StageEntry kFrameSets[] = {{36, BossSet}};
constexpr StageEntry kSamples[] = {{58, 93}, {57, 94}, {65, 95}, {7, 97}, {8, 98}};
constexpr int kStillPicture = 49, kArenaPicture = 50;

void clearEndFlag() { EndFlag = 0; }

constexpr BossModule kBoss5 = {
    .number = 5, .fadesTwice = true, .map = 26, .tiles = 42, .zmap = 12, .back = 48, .palette = 5,
    .sprites = kSprites, .frameSets = kFrameSets, .fontSprites = {68, 67}, .fontFrames = {64, 63},
    .spritesAfterFont = {}, .samples = kSamples, .init = initBossOckStage,
    .initView = initViewPlayerBossOck, .play = prePlayBossOckStage, .createObjects = clearEndFlag,
};

// Clearing the pointer lets an array be freed again without harm and shows that it is gone.
template <class T>
void freeArray(T*& p)
{
    delete[] p;
    p = nullptr;
}

// The still picture in the drawing buffer's window, in place of the tile map.
void drawStillPicture()
{
    bltBuffer2Buffer(0, 0, 0, 0, OckPictureWidth, OckPictureHeight, Back1PTR, OckPictureWidth, VirtualBuffer,
                     SCREEN_STRIDE);
}

void runBoss()
{
    // The boss may be absent, so a step without him does nothing.
    if (BossOckPTR != nullptr)
        BossOckPTR->process();
}

void joystick()
{
    if (JoystickFlag == 1)
        joystickControl1();
    else if (JoystickFlag == 2)
        joystickControl2();
}

void sceneLists()
{
    EffectList.processList();
    ControlList.processList();
    ItemList.processList();
    BackList.processList();
}

// The drawing of a scene frame: the actors over the still picture, the heroes' status, the blit
// and the frame's wait.
void drawSceneFrame()
{
    // Sorting has to come before the list is shown, and the still picture goes in first because it
    // covers the whole previous frame.
    ShowList.sortList();
    SBUPDATE();
    drawStillPicture();
    ShowList.showList();
    showHeroStatus();
    SBUPDATE();
    (*bltViewPagePTR)(EffectViewX);
    DELAY(1);
}

}  // namespace

// Fills the two tables, which must already be allocated. The file holds all x values and then all
// y values, two bytes each with the low byte first: 44, 1 reads as 44 + 256 = 300.
void loadOckOrder()
{
    constexpr size_t kFileBytes = static_cast<size_t>(OckPixels) * 4;
    FILE* file = pc_fopen("ockxy.dat", "rb");
    if (!file)
        fatalError("\nCannot Find ockxy.dat File!");
    // One byte more than needed is asked for, so a file that is too long shows up in the count
    // just as a short one does.
    std::vector<unsigned char> bytes(kFileBytes + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bool proper = got == kFileBytes;
    for (int i = 0; proper && i < OckPixels; ++i) {
        const size_t xAt = static_cast<size_t>(i) * 2, yAt = xAt + static_cast<size_t>(OckPixels) * 2;
        OckBackX[i] = static_cast<int16_t>(bytes[xAt] | bytes[xAt + 1] << 8);
        OckBackY[i] = static_cast<int16_t>(bytes[yAt] | bytes[yAt + 1] << 8);
        // A value of 32768 or more turns negative in the cast and is refused here. The first bad
        // pair stops the loop.
        proper = OckBackX[i] >= 0 && OckBackX[i] < OckPictureWidth && OckBackY[i] >= 0 &&
                 OckBackY[i] < OckPictureHeight;
    }
    if (!proper)
        fatalError("\nockxy.dat is not a proper data file!");
}

char loadBossOckStage()
{
    loadBossModule(kBoss5);
    loadPCX2Buffer(kStillPicture, &Back1PTR);
    loadPCX2Buffer(kArenaPicture, &Back2PTR);
    // The tables must exist before loadOckOrder() writes into them.
    OckBackX = new int16_t[OckPixels];
    OckBackY = new int16_t[OckPixels];
    loadOckOrder();
    return 1;
}

char initBossOckStage() { return initBossModule(kBoss5); }

void deleteBossOckStage()
{
    deleteBossModule(kBoss5);
    freeArray(OckBackX);
    freeArray(OckBackY);
    freeArray(Back1PTR);
    freeArray(Back2PTR);
}

// ---- the intro ----

void beginOckIntro()
{
    // Cleared before the script is added, or a value left from earlier would end the intro on its
    // first pass.
    EndFlag = 0;
    ControlList.addControl(new OckStageControl());
    setScreenSize(ScreenSizeFlag);
    firstHeroSteps();
    runBoss();
    EffectList.processList();
    ItemList.processList();
    ShowList.sortList();
    drawStillPicture();
    ShowList.showList();
    // The first frame reaches the screen with the fade at 0, so the 101 steps below bring up a
    // finished picture.
    fadeInOutBlack(0);
    (*bltViewPagePTR)(0);
    for (int i = 0; i <= 100; ++i) {
        fadeInOutBlack(i);
        delay(2);
    }
    applyHeroHeat();
    SBPLAY();
}

// One frame of the intro, and the answer whether to go on. The game's pause returns before
// anything is moved or drawn here.
OckPass ockIntroPass()
{
    if (EndFlag != 0)
        return OckPass::Done;
    keycontrol();
    // The pause of the intro takes no cheat letters.
    if (PAUSEDFlag)
        return pausedFrame(true, false) ? OckPass::Quit : OckPass::Go;
    takePauseKeys(false);
    stepHeroes(nullptr);
    ++PaletCount;
    // PauseFlag holds the boss and the enemies still while the heroes, the effects and the
    // controllers go on.
    if (PauseFlag == 0) {
        runBoss();
        Enemy2List.processList();
    }
    joystick();
    sceneLists();
    drawSceneFrame();
    // An end raised during this pass is reported at once, without waiting for another frame.
    return EndFlag != 0 ? OckPass::Done : OckPass::Go;
}

char endOckIntro(OckPass end)
{
    // A quit confirmed in the intro leaves at once, as the fight's quit does: the intro's script
    // must not live on into a fight it would end.
    if (end == OckPass::Quit)
        return quitToTitle(deleteBossOckStage, true);
    // The fight is not called from here: it is set as the next main process, and 1 is returned to
    // the caller.
    MainProcessPTR = playBossOckStage;
    return 1;
}

// Plays the whole intro inside this one call, pass by pass, until it is done or quit.
char prePlayBossOckStage()
{
    beginOckIntro();
    OckPass pass = OckPass::Go;
    while (pass == OckPass::Go)
        pass = ockIntroPass();
    return endOckIntro(pass);
}

// ---- the fight's hooks ----

void startOckFight()
{
    // The intro finishes by setting EndFlag, so it has to be cleared before the fight begins.
    EndFlag = 0;
    ControlList.addControl(new BadakControl());
}

void ockEnemyStep()
{
    runBoss();
    Enemy2List.processList();
}

// ---- the end scene ----

void beginOckEnd()
{
    EndFlag = 0;
    SBSTOP();
    CPUItemFlag = FANItemFlag = 0;
    ControlList.addControl(new OckStageEndControl());
    // The still picture again, as it was before the dissolve.
    freeArray(Back1PTR);
    loadPCX2Buffer(kStillPicture, &Back1PTR);
    SBPLAY();
}

// One frame of the end scene. Unlike the intro it has no pause and no way to quit, so it returns
// only Go or Done, and it leaves out Enemy2List.
OckPass ockEndPass()
{
    if (EndFlag != 0)
        return OckPass::Done;
    keycontrol();
    stepHeroes(nullptr);
    // The background position is worked out after the heroes have moved and before the frame is
    // drawn.
    processBossOckViewBackXY();
    ++PaletCount;
    runBoss();
    joystick();
    sceneLists();
    drawSceneFrame();
    return EndFlag != 0 ? OckPass::Done : OckPass::Go;
}

// Stops the sound, takes down the stage and then the boss's own data, and makes the ending the
// next main process.
char endOckEnd()
{
    SBSTOP();
    deleteStage();
    deleteBossOckStage();
    if (CDMusicFlag)
        cdStopPlay();
    MainProcessPTR = filledHook(FrontEnd.playEnding, "playEnding");
    return 1;
}

char playBossOckStageEnd()
{
    beginOckEnd();
    // The body is empty because ockEndPass() does the frame's work and its wait.
    while (ockEndPass() == OckPass::Go) {
    }
    return endOckEnd();
}

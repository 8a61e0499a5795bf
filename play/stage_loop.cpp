// The one stage module that every normal stage instantiates: load, init, the frame loop and its
// three exits, and the delete step.
#include <cstdio>
#include "engine/system/hooks.h"

#include "engine/files/archives.h"
#include "engine/audio/cd_audio.h"
#include "engine/actors/enemy_control.h"
#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/files/pictures.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "heroes/levelup/level_up.h"
#include "heroes/player.h"
#include "play/show_list.h"
#include "play/stage_heroes.h"
#include "play/stage_module.h"
#include "play/stage_services.h"
#include "heroes/items/item_select_screen.h"
#include "world/effects/quake.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

constexpr uint8_t kEsc = 0x01, kF4 = 0x3E, kF8 = 0x42, kF12 = 0x58;
constexpr int kGameOverState = 30;

const StageLook& currentLook(const StageModule& m)
{
    return m.altLookFlag && *m.altLookFlag == 1 ? m.altLook : m.look;
}

void drawScene(const StageModule& m)
{
    ShowList.sortList();
    if (MultiScroll && m.backScroll)
        m.backScroll();
}

}  // namespace

void startMusic(int track, int trackTicks)
{
    if (trackTicks <= 0)
        return;
    cdSeek(static_cast<unsigned short>(track));
    cdPlay(static_cast<unsigned short>(track));
    CurTimeCount = 0;
    OldTimeCount = 0;
}

bool pausedFrame(bool pumpMixer, bool cheats)
{
    if (EXITFlag) {
        if (filledHook(FrontEnd.displayExitYESNO, "displayExitYESNO")() == 1) {
            SBUNPAUSE();
            return true;
        }
        EXITFlag = 0;
        PAUSEDFlag = 0;
        SBUNPAUSE();
        if (pumpMixer)
            SBUPDATE();
        (*bltViewPagePTR)(EffectViewX);
        return false;
    }
    if (cheats)
        filledHook(FrontEnd.processCheatKey, "processCheatKey")();
    if (checkKey(kF12)) {
        PAUSEDFlag = 0;
        setKey(kF12, 0);
        SBUNPAUSE();
    }
    putFixedSprite(110, 45, 4, 616);
    if (pumpMixer)
        SBUPDATE();
    (*bltViewPagePTR)(EffectViewX);
    // A paused frame waits for its tick as a running one does, rather than spinning a core.
    DELAY(1);
    return false;
}

void takePauseKeys(bool cheats)
{
    if (checkKey(kF12)) {
        PAUSEDFlag = 1;
        setKey(kF12, 0);
        if (cheats)
            filledHook(FrontEnd.initCheatBuffer, "initCheatBuffer")();
        SBPAUSE();
    }
    if (checkKey(kEsc)) {
        PAUSEDFlag = 1;
        EXITFlag = 1;
        setKey(kEsc, 0);
        SBPAUSE();
    }
}

void takeJoinKeys(bool joinKey)
{
    if (joinKey && checkKey(kF4)) {
        if (PlayMODE == 1) {
            if (CPUIsLive)
                filledHook(FrontEnd.addPlayerFAN, "addPlayerFAN")();
            else
                filledHook(FrontEnd.addPlayerCPU, "addPlayerCPU")();
        }
        setKey(kF4, 0);
    }
    if (checkKey(kF8)) {
        if (PlayMODE == 2)
            reviveFromPartner();
        setKey(kF8, 0);
    }
}

void loadStageFrameSet(const StageEntry& set)
{
    struct EnemySet {
        FRAMEHEADER** info;
        FRAME2** parts;
    };
    const EnemySet enemySets[] = {
        {&Enemy1FrameInfo, &Enemy1Frame}, {&Enemy2FrameInfo, &Enemy2Frame}, {&Enemy3FrameInfo, &Enemy3Frame},
        {&Enemy4FrameInfo, &Enemy4Frame}, {&Enemy5FrameInfo, &Enemy5Frame}, {&Enemy6FrameInfo, &Enemy6Frame},
        {&Enemy7FrameInfo, &Enemy7Frame}, {&Enemy8FrameInfo, &Enemy8Frame},
    };
    if (set.target == BossSet) {
        loadMFMFrames(set.entry, &BossFrameInfo, &BossFrame);
    } else if (set.target == EventSet) {
        loadMFMFrames(set.entry, &EventFrameInfo, &EventFrame);
    } else {
        const EnemySet& s = enemySets[set.target - 1];
        loadMFMFrames2(set.entry, s.info, s.parts);
    }
}

void showLoadingPicture(bool fadesTwice)
{
    SBSTOP();
    fadeInOutBlack(0);
    filledHook(FrontEnd.showNowLoading, "showNowLoading")();
    if (fadesTwice)
        fadeInOutBlack(0);
    for (int i = 0; i <= 100; ++i) {
        fadeInOutBlack(i);
        delay(2);
    }
}

void loadStageBanks(std::span<const StageEntry> sprites, std::span<const StageEntry> frameSets)
{
    for (const StageEntry& s : sprites)
        loadSprite(s.entry, s.target);
    for (const StageEntry& f : frameSets)
        loadStageFrameSet(f);
}

char quitToTitle(void (*deleteStep)(), bool deleteStageFirst)
{
    SBSTOP();
    if (CDMusicFlag)
        cdStopPlay();
    if (deleteStageFirst)
        deleteStage();
    if (deleteStep)
        deleteStep();
    deleteStage();
    MainProcessPTR = filledHook(FrontEnd.deletePlayer, "deletePlayer");
    return 1;
}

char loadStageModule(const StageModule& m)
{
    showLoadingPicture(false);

    const StageLook& look = currentLook(m);
    loadZTileMap(m.zmap);
    loadPCX(MultiScroll ? look.backLayered : look.backFlat);
    loadMap(m.map);
    loadTile(m.tiles);
    loadPal(look.palette);

    loadStageBanks(m.sprites, m.frameSets);
    if (look.fontSprites[0] != 0) {
        int language = Language ? 1 : 0;
        loadSprite(look.fontSprites[language], 5);
        loadMFMFrames(look.fontFrames[language], &FontFrameInfo, &FontFrame);
    }
    loadSprite(m.sceneryBank14, 14);
    loadNFSFrames(m.sceneryFrames, &BackFrameInfo, &BackFrame);
    if (m.trashSprites != 0) {
        loadSprite(m.trashSprites, 18);
        loadNFSFrames(m.trashFrames, &TrashFrameInfo, &TrashFrame);
    }

    loadStageSamples(m.samples);
    MainProcessPTR = m.init;
    return 1;
}

char initStageModule(const StageModule& m)
{
    resetStageState();
    if (m.gateSet == GateSet::BeforeObjects)
        *m.gate = 1;
    if (m.objectsFirst)
        m.createObjects();

    CurStage = m.curStage;
    EffectViewX = 0;
    MainProcessPTR = m.play;
    ConveyerFlag = 1;
    NextStage = 0;
    PauseFlag = 0;
    SparkFlag = 0;
    PAUSEDFlag = 0;
    EXITFlag = 0;
    if (m.gateSet == GateSet::WithFlags)
        *m.gate = 1;
    if (m.clearsEventRequest && m.objectsFirst)
        ChangeStageToEvent = 0;
    ScreenSizeFlag = 0;
    PaletCount = m.paletCount;
    CurTimeCount = 0;
    OldTimeCount = 0;
    CDTrackNumber = m.cdTrack;
    CPUItemFlag = 0;
    FANItemFlag = 0;

    m.initView();
    if (m.gateSet == GateSet::AfterView)
        *m.gate = 1;
    if (!m.objectsFirst) {
        m.createObjects();
        if (m.clearsEventRequest)
            ChangeStageToEvent = 0;
    }
    return 1;
}

namespace {

// The running track's length in ticks, worked out once when the play step starts; 0: no music.
int TrackTicks = 0;

}  // namespace

void beginStagePlay(const StageModule& m)
{
    // A track the disc lacks (length 0) means a stage without music, not a restart every frame.
    TrackTicks = 0;
    if (CDMusicFlag && !m.noMusic) {
        TrackTicks = cdTrackTicks(m.cdTrack);
        startMusic(m.cdTrack, TrackTicks);
    }
    setScreenSize(ScreenSizeFlag);

    // The first picture, drawn before the fade-in.
    firstHeroSteps();
    EnemyList.processList();
    EffectList.processList();
    ItemList.processList();
    m.view();
    drawScene(m);
    fadeInFirstPicture(m.fadeInWait);
}

void fadeInFirstPicture(int waitMs)
{
    (*setViewPTR)();
    ShowList.showList();
    fadeInOutBlack(0);
    (*bltViewPagePTR)(0);
    for (int i = 0; i <= 100; ++i) {
        fadeInOutBlack(i);
        delay(waitMs);
    }
    applyHeroHeat();
    SBPLAY();
}

void pollJoystick()
{
    if (JoystickFlag == 1)
        joystickControl1();
    else if (JoystickFlag == 2)
        joystickControl2();
}

StagePass stagePass(const StageModule& m)
{
    if (NextStage != 0)
        return StagePass::Leave;
    keycontrol();
    restartMusicWhenOver(m.cdTrack, TrackTicks);
    // Pause frames do not pump the mixer (it is paused); they wait for the tick themselves.
    if (PAUSEDFlag)
        return pausedFrame(false) ? StagePass::Quit : StagePass::Go;
    if (!playStageFrame(m))
        return StagePass::GameOver;
    DELAY(1);
    if (m.afterFrameWait)
        m.afterFrameWait();
    return NextStage != 0 ? StagePass::Leave : StagePass::Go;
}

char endStagePlay(const StageModule& m, StagePass end)
{
    // A NextStage set in the frame in which the last hero went out wins over the game over.
    if (NextStage != 0) {
        SBSTOP();
        m.deleteStep();
        deleteStage();
        MainProcessPTR = processState(NextStage);
        markWarpOnLeaving(m.number, NextStage);
        if (CDMusicFlag && !m.noMusic)
            cdStopPlay();
        return 1;
    }
    if (end == StagePass::GameOver) {
        // gameOver draws its animation over the frozen scene and frees it afterwards.
        SBSTOP();
        m.deleteStep();
        m.view();
        MainProcessPTR = processState(kGameOverState);
        if (CDMusicFlag && !m.noMusic)
            cdStopPlay();
        return 1;
    }
    // The quit prompt was answered YES.
    return quitToTitle(m.deleteStep, false);
}

char playStageModule(const StageModule& m)
{
    beginStagePlay(m);
    StagePass pass = StagePass::Go;
    while (pass == StagePass::Go)
        pass = stagePass(m);
    return endStagePlay(m, pass);
}

bool playStageFrame(const StageModule& m)
{
    takePauseKeys();
    if (m.beforeHeroes)
        m.beforeHeroes();

    if (!stepHeroesAndPalette(m.gate, m.view, m.palette, m.paletteAfter))
        return false;

    ControlList.processList();
    if (!(m.skipsEnemiesOnPause && PauseFlag)) {
        EnemyList.processList();
        Enemy2List.processList();
    }
    pollJoystick();
    EffectList.processList();
    ItemList.processList();
    BackList.processList();

    drawScene(m);
    drawFrame(true);
    showFrame();
    return true;
}

void restartMusicWhenOver(int track, int trackTicks)
{
    // Not over a level-up's jingle: its show waits on this clock for the jingle's end, and a
    // track shorter than the jingle, started over and over, would hold the show for good.
    if (trackTicks <= 0 || CurTimeCount <= trackTicks || levelUpJinglePlays())
        return;
    SBPAUSE();
    cdStopPlay();
    startMusic(track, trackTicks);
    SBUNPAUSE();
}

bool stepHeroesAndPalette(const char* gate, void (*view)(), void (*palette)(), void (*paletteAfter)())
{
    stepHeroes(gate);
    view();
    if (!CPUIsLive && !FANIsLive)
        return false;
    filledHook(FrontEnd.processItemKey, "processItemKey")();
    if (palette)
        palette();
    ++PaletCount;
    if (paletteAfter)
        paletteAfter();
    return true;
}

void drawFrame(bool joinKey)
{
    SBUPDATE();
    (*setViewPTR)();
    ShowList.showList();
    showHeroStatus();
    takeJoinKeys(joinKey);
}

void showFrame()
{
    SBUPDATE();
    (*bltViewPagePTR)(EffectViewX);
}

void loadStageSamples(std::span<const StageEntry> samples)
{
    if (!SoundFlag)
        return;
    for (const StageEntry& s : samples) {
        FILE* stream = FMerg2.getFP(s.entry);
        WavSlot[s.target] = SBLoadSampleFp(stream);
        FMerg2.fileClose();
    }
}

void unloadStageSamples(std::span<const StageEntry> samples)
{
    if (!SoundFlag)
        return;
    for (const StageEntry& s : samples) {
        // A sample that did not load left -1, which is no slot of the library. A freed entry
        // goes back to -1 too: the library reuses the number for whatever it loads next, and a
        // later stage that does not load this sample must not play that.
        int16_t slot = static_cast<int16_t>(WavSlot[s.target]);
        if (slot >= 0)
            SBUnloadSample(slot);
        WavSlot[s.target] = -1;
    }
}

void deleteStageModule(const StageModule& m) { unloadStageSamples(m.samples); }

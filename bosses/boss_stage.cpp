#include "bosses/boss_stage.h"

#include <algorithm>

#include "engine/audio/cd_audio.h"
#include "engine/actors/enemy_control.h"
#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/video/tile_renderer.h"
#include "engine/system/timer.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "world/camera.h"
#include "world/effects/quake.h"
#include "play/show_list.h"
#include "play/stage_heroes.h"
#include "play/stage_module.h"
#include "play/stage_services.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

char BossScrollFlag = 0, BSstageViewFlag = 0, ViewFlag = 0, BS4stageViewFlag = 0;
char BossStageOver = 0, Boss4StageOver = 0;
char EndFlag = 0;
int Boss3Mcount = 0;
int LeftEndViewX = 0, RightEndViewX = 0, LowerEndViewY = 0;

namespace {

constexpr int kGameOverState = 30;

// The length of the running track in ticks; 0 or less: the stage plays without music.
int TrackTicks = 0;

int trackOf(const BossStageRow& row) { return row.scriptsChangeTrack ? CDTrackNumber : row.track; }
int& trackLength(const BossStageRow& row) { return row.scriptsChangeTrack ? Boss3Mcount : TrackTicks; }

bool over(const BossStageRow& row) { return row.endFlag ? *row.endFlag != 0 : NextStage != 0; }

void setFacings()
{
    if (CPUIsLive)
        PlayerCPUPTR->Flip = 0;
    if (FANIsLive)
        PlayerFANPTR->Flip = 1;
}

void deleteStep(const BossStageRow& row)
{
    if (row.deleteStep)
        row.deleteStep();
}

}  // namespace

void beginBossPlay(const BossStageRow& row)
{
    TrackTicks = 0;
    if (row.beforeMusic)
        row.beforeMusic();
    if (CDMusicFlag) {
        // A track the disc lacks (length 0) means a stage without music, not a restart every frame.
        int& length = trackLength(row);
        length = cdTrackTicks(trackOf(row));
        startMusic(trackOf(row), length);
    }
    if (!row.opensItself)
        return;
    setScreenSize(ScreenSizeFlag);

    // The first picture, drawn before the fade-in.
    if (row.beforeWarmUp)
        row.beforeWarmUp();
    firstHeroSteps();
    if (row.warmUpEnemies)
        row.warmUpEnemies();
    else
        EnemyList.processList();
    EffectList.processList();
    ItemList.processList();
    row.view();
    ShowList.sortList();
    fadeInFirstPicture(row.fadeWaitMs);
}

bool playBossFrame(const BossStageRow& row, bool& ended)
{
    ended = false;
    takePauseKeys();
    if (!stepHeroesAndPalette(row.cameraFlag, row.frameView ? row.frameView : row.view, row.palette,
                              row.paletteAfter))
        return false;
    if (row.scriptsBeforeEnemies)
        ControlList.processList();
    if (PauseFlag == 0) {
        if (row.enemyStep) {
            row.enemyStep();
        } else {
            EnemyList.processList();
            Enemy2List.processList();
        }
    }
    pollJoystick();
    EffectList.processList();
    if (!row.scriptsBeforeEnemies)
        ControlList.processList();
    ItemList.processList();
    BackList.processList();

    ShowList.sortList();
    drawFrame(row.joinKey);
    if (row.endsProgram && row.endsProgram()) {
        ended = true;
        return true;
    }
    showFrame();
    return true;
}

BossPass bossPass(const BossStageRow& row)
{
    if (over(row))
        return BossPass::Leave;
    keycontrol();
    if (CDMusicFlag)
        restartMusicWhenOver(trackOf(row), trackLength(row));
    // A paused frame shows the pause picture and waits for its tick itself.
    if (PAUSEDFlag)
        return pausedFrame(row.pauseFeedsMixer) ? BossPass::Quit : BossPass::Go;
    bool ended = false;
    if (!playBossFrame(row, ended))
        return BossPass::GameOver;
    if (ended)
        return BossPass::EndProgram;
    DELAY(1);
    if (row.afterWait)
        row.afterWait();
    return over(row) ? BossPass::Leave : BossPass::Go;
}

char endBossPlay(const BossStageRow& row, BossPass end)
{
    // The ways out are tested in order: a NextStage set by a script wins over the game over.
    if (!row.endFlag && NextStage != 0 && end != BossPass::EndProgram)
        end = BossPass::Leave;
    switch (end) {
    case BossPass::Go:
    case BossPass::Leave:
        if (row.endFlag) {
            // The stage goes on in its end step, which needs the scene and the samples.
            MainProcessPTR = row.endStep;
            if (CDMusicFlag)
                cdStopPlay();
            return 1;
        }
        SBSTOP();
        deleteStep(row);
        deleteStage();
        if (row.exitStartPoint >= 0)
            StartPoint = static_cast<char>(row.exitStartPoint);
        MainProcessPTR = processState(NextStage);
        if (CDMusicFlag)
            cdStopPlay();
        if (row.exitSetsFacings)
            setFacings();
        return 1;
    case BossPass::GameOver:
        // The mixer stops before the delete step frees the samples it may still be playing;
        // gameOver draws over the frozen scene and frees it afterwards.
        SBSTOP();
        row.view();
        deleteStep(row);
        MainProcessPTR = processState(kGameOverState);
        if (CDMusicFlag)
            cdStopPlay();
        return 1;
    case BossPass::EndProgram:
        return 0;
    case BossPass::Quit:
        break;
    }
    if (row.quitDetour && row.quitDetour(row))
        return 1;
    return quitToTitle(row.deleteStep, row.deleteStageBeforeDeleteStep);
}

char playBossStage(const BossStageRow& row)
{
    beginBossPlay(row);
    BossPass pass = BossPass::Go;
    while (pass == BossPass::Go)
        pass = bossPass(row);
    return endBossPlay(row, pass);
}

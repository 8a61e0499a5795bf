// What each boss stage's frame loop does differently. A hook that a later boss stage builds is
// null until then; its row is complete once the stage fills it in.
#include "bosses/boss2/boss2_stage.h"
#include "bosses/boss3/boss3_stage.h"
#include "bosses/boss4/boss4_stage.h"
#include "bosses/boss4/ruzidozi_boss.h"
#include "bosses/boss5/boss5_stage.h"
#include "bosses/boss_modules.h"
#include "bosses/boss_stage.h"
#include "engine/audio/cd_audio.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/run_settings.h"
#include "engine/video/tile_renderer.h"
#include "heroes/player.h"
#include "world/camera.h"
#include "play/stage_services.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

#include <algorithm>

namespace {

// Keyboard scan codes: F1 is 0x3B and the function keys count up from there, so F2 is 0x3C and F6
// is 0x40.
constexpr uint8_t kF2 = 0x3C, kF6 = 0x40;

void facingsRight()
{
    // A hero's pointer is followed only while that hero is live. Boss 2's row runs this before the
    // first hero step, so the first picture already shows the heroes turned this way.
    if (CPUIsLive)
        PlayerCPUPTR->Flip = 0;
    if (FANIsLive)
        PlayerFANPTR->Flip = 0;
}

// Boss 3's scripts move the view's limits; they are applied one after the other, in this order.
void boss3Clamp()
{
    // The right and lower limits are applied last, so they win if a script lets the limits cross:
    // with left 300 and right 200, a ViewX of 250 goes to 300 and ends at 200.
    ViewX = std::max(ViewX, LeftEndViewX);
    ViewY = std::max(ViewY, 0);
    ViewY = std::min(ViewY, LowerEndViewY);
    ViewX = std::min(ViewX, RightEndViewX);
    _BackX = 16;
    _BackY = 0;
}

void boss2Over()
{
    // Runs after the frame's wait, and bossPass tests NextStage right after it, so the loop ends
    // in the same pass. A paused pass returns earlier and never gets here.
    if (BossStageOver == 1)
        NextStage = 12;
}

void boss4Over()
{
    // The row's exitStartPoint of 1 goes with this exit: endBossPlay stores it in StartPoint
    // before it enters the next stage.
    if (Boss4StageOver == 1)
        NextStage = 10;
}

// F2 in the boss-4 fight ends the program.
bool boss4EndsProgram()
{
    if (!checkKey(kF2))
        return false;
    // endBossPlay returns 0 for this way out without stopping any sound itself, so the music and
    // the mixer are stopped here.
    if (CDMusicFlag)
        cdStopPlay();
    SBSTOP();
    return true;
}

// A quit confirmed while F6 is held leads to the special room.
bool boss4SpecialRoom(const BossStageRow& row)
{
    // endBossPlay asks this only once the quit prompt has been answered YES; false lets the usual
    // return to the title go on.
    if (!checkKey(kF6))
        return false;
    // The mixer stops before the delete step, which may free samples it is still playing.
    SBSTOP();
    if (row.deleteStep)
        row.deleteStep();
    deleteStage();
    StartPoint = 0;
    // With the next state set here, returning true makes endBossPlay return 1 at once, so
    // quitToTitle cannot replace it.
    MainProcessPTR = processState(14);
    if (CDMusicFlag)
        cdStopPlay();
    return true;
}

// The palette hook takes no argument, so this wrapper passes the counter. It runs before
// PaletCount moves on, while boss4Palette runs after and sees the new value.
void ockPalette() { changeOckPalette(PaletCount); }

// Boss 4's warm-up runs only the boss.
void boss4WarmUp()
{
    // Stands in for the EnemyList pass of the first picture; a null pointer simply means no boss
    // is stepped.
    if (MegaPTR != nullptr)
        MegaPTR->process();
}

void boss4Palette() { changeBoss4StagePalette(PaletCount); }

// Rows stay in the order of their numbers, because the fallback in bossStageRow picks by position.
// Row 5 has an endFlag, so its loop ignores NextStage and endBossPlay hands over to endStep before
// it reads exitStartPoint or exitSetsFacings; its delete step is used only on a quit or a game
// over.
constexpr BossStageRow kRows[] = {
    {.number = 1, .track = 5, .opensItself = true, .fadeWaitMs = 1, .beforeMusic = nullptr,
     .beforeWarmUp = nullptr, .warmUpEnemies = nullptr, .view = processBossViewBackXY, .frameView = nullptr,
     .cameraFlag = &BossScrollFlag, .pauseFeedsMixer = false, .palette = nullptr, .paletteAfter = nullptr,
     .scriptsBeforeEnemies = false, .enemyStep = nullptr, .joinKey = false, .endsProgram = nullptr,
     .afterWait = nullptr, .exitStartPoint = 0, .exitSetsFacings = true, .endFlag = nullptr, .endStep = nullptr,
     .quitDetour = nullptr, .deleteStageBeforeDeleteStep = false, .deleteStep = deleteBoss1Stage},
    {.number = 2, .track = 12, .opensItself = true, .fadeWaitMs = 2, .beforeMusic = nullptr,
     .beforeWarmUp = facingsRight, .warmUpEnemies = nullptr, .view = processBoss2ViewBackXY, .frameView = nullptr,
     .cameraFlag = &BSstageViewFlag, .pauseFeedsMixer = true, .palette = nullptr, .paletteAfter = nullptr,
     .scriptsBeforeEnemies = false, .enemyStep = nullptr, .joinKey = false, .endsProgram = nullptr,
     .afterWait = boss2Over, .exitStartPoint = 0, .exitSetsFacings = true, .endFlag = nullptr, .endStep = nullptr,
     .quitDetour = nullptr, .deleteStageBeforeDeleteStep = false, .deleteStep = deleteBoss2Stage},
    {.number = 3, .track = 10, .scriptsChangeTrack = true, .opensItself = true, .fadeWaitMs = 1, .beforeMusic = nullptr,
     .beforeWarmUp = nullptr, .warmUpEnemies = nullptr, .view = processBoss3ViewBackXY, .frameView = boss3Clamp,
     .cameraFlag = &ViewFlag, .pauseFeedsMixer = false, .palette = nullptr, .paletteAfter = nullptr,
     .scriptsBeforeEnemies = true, .enemyStep = nullptr, .joinKey = true, .endsProgram = nullptr,
     .afterWait = nullptr, .exitStartPoint = -1, .exitSetsFacings = false, .endFlag = nullptr, .endStep = nullptr,
     .quitDetour = nullptr, .deleteStageBeforeDeleteStep = false, .deleteStep = deleteBoss3Stage},
    {.number = 4, .track = 14, .opensItself = true, .fadeWaitMs = 2, .beforeMusic = nullptr,
     .beforeWarmUp = nullptr, .warmUpEnemies = boss4WarmUp, .view = processBoss4ViewBackXY, .frameView = nullptr,
     .cameraFlag = &BS4stageViewFlag, .pauseFeedsMixer = true, .palette = nullptr, .paletteAfter = boss4Palette,
     .scriptsBeforeEnemies = false, .enemyStep = nullptr, .joinKey = false, .endsProgram = boss4EndsProgram,
     .afterWait = boss4Over, .exitStartPoint = 1, .exitSetsFacings = true, .endFlag = nullptr, .endStep = nullptr,
     .quitDetour = boss4SpecialRoom, .deleteStageBeforeDeleteStep = false, .deleteStep = deleteBoss4Stage},
    // The final boss: its background script starts before the music; the boss runs itself
    // (EnemyList keeps it only for the hits and the drawing); its defeat leads to the end scene.
    {.number = 5, .track = 16, .opensItself = false, .fadeWaitMs = 0, .beforeMusic = startOckFight,
     .beforeWarmUp = nullptr, .warmUpEnemies = nullptr, .view = processBossOckViewBackXY, .frameView = nullptr,
     .cameraFlag = nullptr, .pauseFeedsMixer = true, .palette = ockPalette, .paletteAfter = nullptr,
     .scriptsBeforeEnemies = false, .enemyStep = ockEnemyStep, .joinKey = false, .endsProgram = nullptr,
     .afterWait = nullptr, .exitStartPoint = -1, .exitSetsFacings = false, .endFlag = &EndFlag,
     .endStep = playBossOckStageEnd, .quitDetour = nullptr, .deleteStageBeforeDeleteStep = true,
     .deleteStep = deleteBossOckStage},
};

}  // namespace

const BossStageRow& bossStageRow(int number)
{
    // The reference returned points into the static table, so callers may keep it for the whole
    // stage.
    for (const BossStageRow& row : kRows)
        if (row.number == number)
            return row;
    // Reached only by a number without a row: 0 or less gives row 1, and 9 is clamped to 5 and
    // gives row 5.
    return kRows[std::clamp(number, 1, 5) - 1];
}

// These wrappers give each row a play step without parameters, the form MainProcessPTR is given in
// the init step. Each one holds control until its stage is left.
char playBoss1Stage() { return playBossStage(bossStageRow(1)); }
char playBoss2Stage() { return playBossStage(bossStageRow(2)); }
char playBoss3Stage() { return playBossStage(bossStageRow(3)); }
char playBoss4Stage() { return playBossStage(bossStageRow(4)); }
char playBossOckStage() { return playBossStage(bossStageRow(5)); }

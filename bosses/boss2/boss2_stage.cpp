/*
 * Describes boss stage 2 in one table that the load, init and delete steps share, and fills the
 * arena. The flags are set first, then the script control is added, which builds the boss itself,
 * and then the scenery and elevators follow.
 */
#include "bosses/boss2/boss2_stage.h"

#include "bosses/boss2/boss2_script.h"
#include "bosses/boss_modules.h"
#include "bosses/boss_stage.h"
#include "engine/actors/process_lists.h"
#include "world/camera.h"
#include "objects/terrain/elevators.h"
#include "objects/terrain/scenery.h"
#include "play/camera_start.h"

// While it is 1, MotorBoss::tail() lets the script's poses through even when the boss has no
// energy left.
char Boss2Event_Flag = 1;

namespace {

constexpr StageEntry kSprites[] = {{1, 14}, {84, 16}, {30, 12}};
constexpr StageEntry kFrameSets[] = {{32, BossSet}, {12, 7}};
constexpr StageEntry kSamples[] = {{56, 80}, {69, 81}};

struct Scenery {
    int x, y, row, sprite;
};
constexpr Scenery kLeft[] = {{8, 368, 341, 0}, {224, 352, 325, 0}, {320, 352, 298, 1},
                             {320, 352, 337, 2}, {128, 312, 299, 3}, {173, 312, 299, 4}};
constexpr Scenery kRight[] = {{392, 344, 331, 3}, {437, 344, 331, 4}};

void createBoss2Objects()
{
    BSstageViewFlag = 1;
    Boss2Event_Flag = 1;
    // A finished run leaves this at 1, so it is cleared for the next one.
    BossStageOver = 0;
    // 10 is the EnemyInfo slot by which the script finds the boss; with 0 the boss would not
    // register itself.
    EffectList.addActor(new ControlMotorBoss(10));
    for (const Scenery& s : kLeft)
        EffectList.addActor(new Backobj(s.x, s.y, s.row, s.sprite, 0));
    EffectList.addActor(new Elevator(144, 312, 313, 332, 372, 5, 1));
    for (const Scenery& s : kRight)
        EffectList.addActor(new Backobj(s.x, s.y, s.row, s.sprite, 0));
    EffectList.addActor(new Elevator(408, 344, 345, 332, 372, 5, 1));
}

constexpr BossModule kBoss2 = {
    .number = 2, .fadesTwice = true, .map = 23, .tiles = 39, .zmap = 8, .back = 59, .palette = 90,
    .sprites = kSprites, .frameSets = kFrameSets, .fontSprites = {66, 65}, .fontFrames = {62, 61},
    .spritesAfterFont = {}, .samples = kSamples, .init = initBoss2Stage,
    .initView = initViewPlayerBoss2, .play = playBoss2Stage, .createObjects = createBoss2Objects,
};

}  // namespace

char loadBoss2Stage() { return loadBossModule(kBoss2); }
char initBoss2Stage() { return initBossModule(kBoss2); }
void deleteBoss2Stage() { deleteBossModule(kBoss2); }

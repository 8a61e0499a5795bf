/*
 * Ties the fourth boss's resources and entry points into one BossModule, which the shared loaders
 * take for loading, initialising and deleting. The stage's own part is its set of objects: the
 * snow effects, the boss and his two scenes.
 */
#include "bosses/boss4/boss4_stage.h"

#include "bosses/boss4/boss4_scripts.h"
#include "bosses/boss4/ruzidozi_boss.h"
#include "bosses/boss4/snow_marks.h"
#include "bosses/boss_modules.h"
#include "bosses/boss_stage.h"
#include "engine/actors/process_lists.h"
#include "play/camera_start.h"
#include "world/camera.h"
#include "scripts/stage6/stage6_lights.h"

namespace {

constexpr StageEntry kSprites[] = {{3, 14}, {81, 16}};
constexpr StageEntry kFrameSets[] = {{29, BossSet}};
constexpr StageEntry kSamples[] = {{36, 44}, {35, 45}, {88, 67}, {91, 91}, {90, 92}};

void createBoss4Objects()
{
    BS4stageViewFlag = 0;
    Boss4StageOver = 0;
    addSnowTrails();
    // The boss comes before the scenes, whose constructors write to him through MegaPTR. Both
    // scenes start together; the end scene idles in step 0 until he reaches state 118.
    MegaPTR = new RuzidoziBoss(378, 319, 300, 300, 0, 0, 1);
    EnemyList.addActor(MegaPTR);
    EffectList.addActor(new ControlBoss4Event1());
    EffectList.addActor(new ControlBoss4Event2());
    addSnowfall();
}

constexpr BossModule kBoss4 = {
    .number = 4, .fadesTwice = true, .map = 25, .tiles = 41, .zmap = 10, .back = 72, .palette = 4,
    .sprites = kSprites, .frameSets = kFrameSets, .fontSprites = {64, 63}, .fontFrames = {60, 59},
    .spritesAfterFont = {}, .samples = kSamples, .init = initBoss4Stage,
    .initView = initViewPlayerBoss4, .play = playBoss4Stage, .createObjects = createBoss4Objects,
};

}  // namespace

char loadBoss4Stage() { return loadBossModule(kBoss4); }
char initBoss4Stage() { return initBossModule(kBoss4); }

void deleteBoss4Stage()
{
    deleteBossModule(kBoss4);
    // The scenes test this pointer for null, so it must not outlive the stage.
    MegaPTR = nullptr;
}

void changeBoss4StagePalette(int count) { changeStage6Palette(count); }

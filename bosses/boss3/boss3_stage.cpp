/*
 * Describes the stage in the kBoss3 table and hands it to the shared boss loader, initialiser and
 * deleter. The table carries resource numbers and callbacks, among them createBoss3Objects, which
 * puts the corridor script, drops, pictures, rocks and the boss on their lists. initBoss3Stage
 * resets the globals the scripts share before the shared step runs.
 */
#include "bosses/boss3/boss3_stage.h"

#include "bosses/boss3/boss3.h"
#include "bosses/boss3/boss3_scripts.h"
#include "bosses/boss_modules.h"
#include "bosses/boss_stage.h"
#include "engine/actors/process_lists.h"
#include "world/camera.h"
#include "objects/terrain/breakables.h"
#include "objects/terrain/scenery.h"
#include "play/camera_start.h"

namespace {

constexpr StageEntry kSprites[] = {{2, 14}, {92, 6}};
constexpr StageEntry kFrameSets[] = {{40, 1}};
// The second value is the number the sound calls use: the water drop plays 90 and a cooler's hum
// 86.
constexpr StageEntry kSamples[] = {{83, 63}, {81, 64}, {79, 82}, {80, 83}, {70, 84}, {71, 85},
                                   {72, 86}, {73, 87}, {74, 88}, {75, 89}, {101, 90}};

void createBoss3Objects()
{
    struct Drop {
        int x, y, period;
    };
    // The periods differ, so the drops fall out of step; none may be 0, as WaterDrop divides by
    // it.
    static constexpr Drop kDrops[] = {{50, 250, 67},   {308, 258, 83},  {360, 230, 79},
                                      {668, 258, 109}, {1024, 226, 43}, {1092, 194, 121}};
    struct Picture {
        int x, row, sprite;
    };
    static constexpr Picture kPictures[] = {{217, 320, 0}, {546, 320, 1}, {894, 320, 2}, {1184, 295, 3}};
    struct RockAt {
        int x, y, row;
    };
    static constexpr RockAt kRocks[] = {{224, 264, 276}, {568, 264, 276}, {864, 208, 220}};

    ControlList.addControl(new Control1Boss3());
    for (const Drop& d : kDrops)
        EffectList.addActor(new WaterDrop(d.x, d.y, d.period));
    for (const Picture& p : kPictures)
        EffectList.addActor(new BackobjFrame(p.x, 1000, p.row, p.sprite, 0));
    for (const RockAt& r : kRocks)
        BackList.addActor(new BigRock(r.x, r.y, r.row, 27, 0, 0, 0, nullptr, 0));
    ControlList.addControl(new Boss3());
}

constexpr BossModule kBoss3 = {
    .number = 3, .fadesTwice = false, .map = 24, .tiles = 40, .zmap = 9, .back = 59, .palette = 10,
    .sprites = kSprites, .frameSets = kFrameSets, .fontSprites = {70, 69}, .fontFrames = {66, 65},
    .spritesAfterFont = {}, .samples = kSamples, .init = initBoss3Stage,
    .initView = initViewPlayerBoss3, .play = playBoss3Stage, .createObjects = createBoss3Objects,
    .backFrames = 72,
};

}  // namespace

char loadBoss3Stage() { return loadBossModule(kBoss3); }

char initBoss3Stage()
{
    ViewFlag = 1;
    g_TalkingStart = 0;
    g_TalkingEnd = 0;
    Boss3Mcount = 0;
    LeftEndViewX = 0;
    // Holds the view in the corridor: 928 lies past the 860 that releases the last wave, and
    // Control1Boss3 raises it when the roaches are gone.
    RightEndViewX = 928;
    LowerEndViewY = 104;
    return initBossModule(kBoss3);
}

void deleteBoss3Stage() { deleteBossModule(kBoss3); }

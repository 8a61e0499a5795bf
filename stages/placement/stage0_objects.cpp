// Stage 0, the opening stretch before the first gate. It shares Stage1SAVE with stage 1.
#include "enemies/motors/condens.h"
#include "enemies/soldiers/high_quality.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "scripts/stage0/arena_scene.h"
#include "scripts/stage0/capacitor_scene.h"
#include "scripts/stage0/island_scene.h"
#include "scripts/stage1/stage1_waves.h"
#include "world/camera.h"
#include "world/effects/captions.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/machines/conveyor.h"
#include "stages/object_placement.h"
#include "stages/placement/level_data.h"
#include "world/stage_state.h"
#include "objects/terrain/breakables.h"
#include "objects/terrain/gates.h"

namespace {

using L = LevelClass;

constexpr LevelRow kLevel0[] = {
    {L::Disc1}, {L::Disc1},
    {L::Trans1},
    // The pictures before the opening event's arena.
    {L::Backobj, 39}, {L::Backobj, 40}, {L::Backobj, 41}, {L::Backobj, 42}, {L::Backobj, 43}, {L::Backobj, 44},
    {L::Trans1}, {L::Trans1},
    {L::Stander1},
    {L::Backobj, 81}, {L::Backobj, 82},
    {L::Backobj, 33}, {L::Backobj, 34}, {L::Backobj, 35}, {L::Backobj, 36}, {L::Backobj, 37}, {L::Backobj, 38},
    {L::Backobj, 80},
    // Floor trash, only while the back scrolls in layers.
    {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1},
    {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1},
    {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1},
    {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1},
};

// The gate to stage 1 in one of its three looks.
StageGate* gateToStage1(char style)
{
    return new StageGate(3014, 928, 692, style, &Stage1SAVE[28], 3, 0, 1, 68, 12);
}

}  // namespace

const std::span<const LevelRow> Stage0LevelRows = kLevel0;

void createObjects0()
{
    LevelData level(kLevel0, Stage0ViewLeft);
    char* const save = Stage1SAVE;

    EffectList.addActor(new Effect_READY(130, 80));
    if (save[21] == 1) {
        // The island scene watches slot 99, which nothing else of stages 0 and 1 uses, so that
        // its wait for the slot passes at once.
        EffectList.addActor(new ControlEvent4(99));
    } else {
        BackList.addActor(new ExpCondenser(1446, 1096, 1416, 1047, 51, 38, 0, 0, 51, 1, &save[20]));
    }
    level.build(2);  // two discs
    if (save[24] == 1)
        ItemList.addActor(new ItemEnergy2(1830, 1102, 0, &save[24]));
    ControlList.addControl(new Control3Stage1(29, 30, 31));
    level.build(1);  // a brawler
    ControlList.addControl(new Control4Stage1(32, 33, 34, 35, 36, 37));
    EffectList.addActor(new ConveyerController(1750, 1047, 1716, 1090, 300, 2, 0, 1696, 1092, 3));
    EffectList.addActor(new ConveyerController(2071, 1047, 2030, 1090, 300, 3, 1, 2016, 1092, 3));
    level.build(6);
    if (save[26] == 1) {
        EffectList.addActor(new ControlEvent1());
    }
    if (save[26] != 0) {
        // Slot 40, not the arena's 38: the guard marks its slot when it runs off, which would end
        // the capacitor fight early.
        HighQualityPTR = new HighQuality(3180, 1128, 128, 64, 40, 5, 40);
        EnemyList.addActor(HighQualityPTR);
    } else {
        placeOpenArena();
    }
    level.build(2);  // two brawlers
    level.build(1);  // the soldier
    level.build(2);
    if (save[28] == 1) {
        EffectList.addActor(gateToStage1(0));
        EffectList.addActor(new ControlEvent3(38, 39));
    } else {
        if (StartPoint == 1)
            EffectList.addActor(gateToStage1(6));
        else
            EffectList.addActor(gateToStage1(1));
        // The two capacitors at the gate come back a little after the stage starts.
        ControlList.addControl(new ControlCondens(2984, 950, 0, 4, 2, 40, 0, 0, 14845));
        ControlList.addControl(new ControlCondens(3096, 950, 1, 3, 2, 40, 0, 0, 14845));
    }
    if (save[27] == 1)
        BackList.addActor(new ExpCondenser(2735, 928, 2705, 735, 51, 36, 2, 1, 51, 1, &save[27]));
    else
        BackList.addActor(new ExpCondenser(2735, 928, 2705, 735, 51, 38, 0, 0, 51, 1, &save[27]));
    level.build(7);
    if (save[37] == 1)
        ItemList.addActor(new ItemGod(1920, 1160, 0, 1, &save[37]));
    if (save[39] == 1)
        ItemList.addActor(new ItemBonus(2105, 1092, 0, 1, &save[39]));
    if (MultiScroll != 0)
        level.build(30);
}

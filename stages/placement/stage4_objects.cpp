// Stage 4: the misty cliffs with the sinking blocks, the rocks, the bananas and the cave to
// boss 3.
#include "enemies/drifters/banana.h"
#include "enemies/soldiers/stander1.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/maps/zmap.h"
#include "world/effects/pang_effects.h"
#include "objects/keys/key_items.h"
#include "stages/object_placement.h"
#include "stages/placement/level_data.h"
#include "world/stage_state.h"
#include "objects/terrain/breakables.h"
#include "objects/terrain/gates.h"
#include "objects/terrain/sunk_blocks.h"
#include "scripts/stage4/ledge_talk.h"
#include "scripts/stage4/letter_ring.h"
#include "scripts/stage4/stage4_controls.h"
#include "scripts/stage4/stage4_mist.h"
#include "scripts/hints/stage_hints.h"

namespace {

using L = LevelClass;

// createObjects4 takes these rows front to back in runs of 7, 6, 1, 8, 5, 12, 12, 16, 4 and 3,
// together the table's 74 rows. Adding or removing a row means changing the count of its run too,
// or the later runs shift: with one extra row at the front, Backobj 103 would slip from the first
// run into the second.
constexpr LevelRow kLevel4[] = {
    {L::Trans1}, {L::Trans1}, {L::Stander1},
    {L::Backobj, 100}, {L::Backobj, 101}, {L::Backobj, 102}, {L::Backobj, 103},
    {L::Backobj, 104}, {L::Backobj, 105}, {L::Stander1}, {L::Trans1}, {L::Trans1}, {L::Trans1},
    {L::ItemGod},
    {L::Backobj, 106}, {L::Backobj, 107}, {L::Stander1}, {L::Stander1}, {L::Trans1}, {L::Trans1},
    {L::ItemEnergy3}, {L::Backobj, 108},
    {L::Stander1}, {L::Stander1}, {L::Stander1}, {L::Stander1}, {L::Trans1},
    {L::Backobj, 109}, {L::Backobj, 110}, {L::Backobj, 111}, {L::Backobj, 112}, {L::Backobj, 113},
    {L::Backobj, 114}, {L::Backobj, 115}, {L::Backobj, 116}, {L::Backobj, 117}, {L::Backobj, 118},
    {L::Trans1}, {L::Stander1},
    {L::Backobj, 119}, {L::Backobj, 120}, {L::Backobj, 121}, {L::Backobj, 122}, {L::Backobj, 123},
    {L::Backobj, 124}, {L::Backobj, 125}, {L::Backobj, 126}, {L::Backobj, 127}, {L::Backobj, 128},
    {L::Backobj, 129}, {L::Backobj, 130},
    {L::Backobj, 131}, {L::Backobj, 132}, {L::Backobj, 133}, {L::Backobj, 134}, {L::Backobj, 135},
    {L::Backobj, 136}, {L::Backobj, 137}, {L::Backobj, 138}, {L::Backobj, 139}, {L::Backobj, 140},
    {L::Backobj, 141}, {L::Backobj, 142}, {L::Backobj, 143}, {L::Backobj, 144}, {L::Backobj, 145},
    {L::Backobj, 146},
    {L::Backobj, 147}, {L::Backobj, 148}, {L::Backobj, 149}, {L::Backobj, 150},
    {L::Trans1}, {L::Stander1}, {L::Motor, 1},
};

}  // namespace

// Views the table without copying it, so its length follows kLevel4 by itself, unlike the build
// counts below.
const std::span<const LevelRow> Stage4LevelRows = kLevel4;

// Places the stage in one pass, mixing runs of table rows with objects that depend on the save
// bytes. The rows carry no condition of their own, so whatever hangs on a byte is added by hand
// between the runs.
void createObjects4()
{
    LevelData level(kLevel4);
    // Objects handed &save[n] get an address inside Stage4SAVE itself, not in a local copy, so it
    // outlives this call.
    char* const save = Stage4SAVE;

    ControlList.addControl(new ControlMist);
    ControlList.addControl(new Control1Stage4);
    ControlList.addControl(new Control2Stage4);
    // The gate back to stage 3.
    EffectList.addActor(new StageGate(54, 2336, 2037, StartPoint == 0 ? 6 : 1, &save[0], 6, 1, 0, 51, 0));
    level.build(7);
    // The scene goes first: with save[1] and save[2] both 1 only Control3Stage4 is added, and the
    // card waits for a later build with save[1] changed.
    if (save[1] == 1) {
        ControlList.addControl(new Control3Stage4);
    } else if (save[2] == 1) {
        ItemList.addActor(new TelephoneCard(1164, 2226, 0, 1, 52, &save[2]));
    }
    // Added whatever save[4] holds; the byte is only passed along.
    BackList.addActor(new HintDenser(788, 2216, 0, &save[4]));
    EffectList.addActor(new SunkBlock(1136, 2216, 2122, 296, 396, 13, 0));
    level.build(6);
    if (save[3] == 1) {
        ControlList.addControl(new Control10Stage4(20));
    } else {
        // This one stands outside the table because it depends on save[3]; as a row it would be
        // built in either case.
        EnemyList.addActor(new Stander1(708, 2305, 70, 32, 40, 0, 0, 1));
    }
    level.build(1);
    for (int x : {552, 648})
        EffectList.addActor(new SunkBlock(x, 2048, 1744, 593, 605, 13, 0));
    level.build(8);
    for (int x : {320, 416, 528})
        EffectList.addActor(new SunkBlock(x, 1752, 1386, 598, 668, 13, 0));
    level.build(5);
    // Either the control or the finished steps are placed, never both, so the two blocks at 368
    // and 440 are added here only when save[5] is not 1.
    if (save[5] == 1) {
        ControlList.addControl(new Control5Stage4);
    } else {
        // The ring's steps, rising from their bottom as the puzzle made them.
        for (int x : {368, 440})
            EffectList.addActor(new SunkBlock(x, 1656, BaseHeight + 909, 690, 747, 13, 690));
    }
    level.build(12);
    // Tests for nonzero, not for 1, so a byte of 2 still places the rock. The key shares the
    // rock's spot at 560, 1168 and appears only once save[7] is 0 while save[8] is 1.
    if (save[7] != 0)
        BackList.addActor(new BigRock(560, 1168, 670, 63, 51, 0, 1, &save[7], 0));
    else if (save[8] == 1)
        ItemList.addActor(new SpecialKey(560, 1168, 0, 0, &save[8]));
    if (save[6] != 0)
        BackList.addActor(new Rock(592, 1192, 690, 14, 13, 1, &save[6], 0));
    ControlList.addControl(new Control4Stage4);
    level.build(12);
    // Here 0 means the bananas are placed at once, and another value leaves the spot to the
    // control. The pair under save[10] works the same way, independently of this one.
    if (save[9] == 0) {
        Enemy2List.addActor(new Banana(617, 1064));
        Enemy2List.addActor(new Banana(793, 1084));
        Enemy2List.addActor(new Banana(703, 1166));
    } else {
        ControlList.addControl(new Control6Stage4(7, 10));
    }
    if (save[10] == 0) {
        Enemy2List.addActor(new Banana(449, 1097));
        Enemy2List.addActor(new Banana(366, 1082));
    } else {
        ControlList.addControl(new Control7Stage4(11, 13));
    }
    level.build(16);
    // The cave to boss 3 shuts for good behind the heroes who went in.
    if (save[11] == 1) {
        EffectList.addActor(new CaveGate(744, 864, 62, 121, 60, 0));
    } else {
        EffectList.addActor(new CaveGate(744, 864, 62, 121, 60, 1));
        auto* still = new EffectBackFrame(725, 864, 124, 122, 0, 1);
        still->Flip = 0;
        EffectList.addActor(still);
    }
    // The cave-in greets the heroes coming back from boss 3.
    if (StartPoint == 3)
        ControlList.addControl(new ControlCaveStage4);
    level.build(4);
    // The talk scene hands over to the last wave itself: either one ends the placement, and the
    // stage's last three enemies come only when both are over.
    if (save[12] == 1) {
        EffectList.addActor(new Control8Stage4(30));
        return;
    }
    if (save[13] == 1) {
        ControlList.addControl(new Control9Stage4(15));
        return;
    }
    // Takes the rows left at the table's end: Trans1, Stander1 and Motor.
    level.build(3);
}

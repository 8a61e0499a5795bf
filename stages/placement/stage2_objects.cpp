// Stage 2: the capacitor hall, the saws, the little kid's room and the way up to boss 1's gate.
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "enemies/drifters/diod.h"
#include "enemies/motors/condens.h"
#include "enemies/soldiers/stander1.h"
#include "scripts/stage2/boy_scenes.h"
#include "scripts/stage2/gauntlet_scene.h"
#include "scripts/stage2/stage2_floors.h"
#include "scripts/stage2/stage2_keys.h"
#include "scripts/stage2/stage2_waves.h"
#include "world/effects/captions.h"
#include "world/effects/signs.h"
#include "scripts/kit/event_characters.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "objects/keys/key_items.h"
#include "objects/keys/key_process.h"
#include "objects/machines/conveyor.h"
#include "objects/machines/rolling_capacitor.h"
#include "stages/object_placement.h"
#include "stages/placement/level_data.h"
#include "world/stage_state.h"
#include "objects/terrain/breakables.h"
#include "objects/terrain/elevators.h"
#include "objects/terrain/gates.h"
#include "objects/terrain/scenery.h"
#include "scripts/hints/stage_hints.h"

namespace {

using L = LevelClass;

// No row gives a position, so the Z map supplies them all. createObjects2 takes the 33 rows in
// runs of 2, 5, 2, 3, 1, 7, 3, 1 and 9; a row added or moved here shifts what later runs build
// unless those counts change too. It also respreads the other rows of its class.
constexpr LevelRow kLevel2[] = {
    {L::Tracer1}, {L::Tracer1},
    {L::Trans1}, {L::Trans1}, {L::Tracer1}, {L::Disc1}, {L::Disc1},
    {L::Backobj, 100}, {L::Tracer1},
    {L::Disc1}, {L::Disc1}, {L::Disc1},
    {L::Backobj, 101},
    {L::Tracer1}, {L::Stander1}, {L::Condens}, {L::Trans1}, {L::Trans1}, {L::Disc1}, {L::Backobj, 102},
    {L::Backobj, 103}, {L::Backobj, 104}, {L::Backobj, 105},
    {L::ItemEnergy2},
    {L::Trans1}, {L::Trans1},
    {L::Backobj, 106}, {L::Backobj, 107}, {L::Backobj, 108}, {L::Backobj, 109}, {L::Backobj, 110},
    {L::Backobj, 111}, {L::Backobj, 112},
};

// A condenser standing whole while its byte is 1, else its broken stump.
void buildCondenser(int x, int y, int drawX, int drawRow, char item, char* flag)
{
    // Only three arguments differ: item, 3, 1 for the whole condenser against 38, 0, 0 for the
    // stump. Any byte other than 1 gives the stump.
    if (*flag == 1)
        BackList.addActor(new ExpCondenser(x, y, drawX, drawRow, 38, item, 3, 1, 51, 1, flag));
    else
        BackList.addActor(new ExpCondenser(x, y, drawX, drawRow, 38, 38, 0, 0, 51, 1, flag));
}

// The little kid, always there; its first state follows the first of its three bytes still set.
void buildKid(char* save)
{
    // The global and EffectList refer to the same object, so the global is a second reference, not
    // a second kid.
    LittleKidPTR = new LittleKid(1570, 1090, 1180);
    EffectList.addActor(LittleKidPTR);
    // State 4 is the fallback when none of the three bytes is 1. With bytes 15, 16, 17 at 0, 1, 1
    // the second branch wins: state 3, and no key on the floor yet.
    LittleKidPTR->NextState = 4;
    if (save[15] == 1) {
        LittleKidPTR->NextState = 2;
        EffectList.addActor(new ControlStage2Event1);
    } else if (save[16] == 1) {
        LittleKidPTR->NextState = 3;
    } else if (save[17] == 1) {
        LittleKidPTR->NextState = 4;
        // The key lies here only once bytes 15 and 16 have both left 1 while byte 17 is still 1.
        ItemList.addActor(new SpecialKey(1566, 1300, 0, 0, &save[17]));
    }
}

}  // namespace

const std::span<const LevelRow> Stage2LevelRows = kLevel2;

// Rebuilds the stage from Stage2SAVE and StartPoint: where a script changes the scene, its byte
// selects either the controller that plays it or the objects left afterwards. MultiScroll is not
// read, so no row here depends on it.
void createObjects2()
{
    // The Z map must already be loaded, because the constructor picks all the positions at once
    // and build() only creates the objects. The table has six discs, so with 1200 cells in the
    // band they aim for cells 100, 300, 500 and so on up to 1100.
    LevelData level(kLevel2);
    char* const save = Stage2SAVE;

    EffectList.addActor(new Effect_READY(130, 80));
    level.build(2);  // the soldiers
    ControlList.addControl(new Control3Stage2(1, 2, 3));
    // The gate back to stage 1.
    const char gate1Style = StartPoint == 0 ? 6 : 1;
    EffectList.addActor(new StageGate(102, 1344, 1284, gate1Style, &save[0], 3, 1, 0, 55, 2593));
    buildCondenser(343, 1328, 313, 1235, 35, &save[1]);
    buildCondenser(423, 1328, 393, 1235, 34, &save[2]);
    level.build(5);  // the soldiers
    // An item with a byte is built only while that byte is exactly 1, and it receives the byte's
    // address, so the index tested and the index passed must stay the same.
    if (save[7] == 1)
        ItemList.addActor(new ItemEnergy1(689, 1264, 0, &save[7]));
    if (save[3] == 1)
        ItemList.addActor(ItemBomb::pickUp(651, 1167, 1, &save[3]));
    if (save[6] == 1)
        ItemList.addActor(ItemMine1::pickUp(651, 1150, 0, 1, &save[6]));
    if (save[4] == 1)
        ItemList.addActor(ItemBomb::pickUp(651, 1135, 1, &save[4]));
    if (save[5] == 1)
        ItemList.addActor(new ItemSpeedGlove1(698, 1120, 0, 1, &save[5]));
    level.build(2);
    if (save[8] == 1) {
        ControlList.addControl(new Control1Stage2(4, 5));
    } else {
        // Once the wave is over its capacitors come back a little later than the usual respawn.
        ControlList.addControl(new ControlCondens(195, 1209, 0, 4, 2, 40, 0, 0, 0));
        ControlList.addControl(new ControlCondens(310, 1209, 1, 4, 2, 40, 0, 0, 0));
    }
    if (save[9] == 1)
        ItemList.addActor(ItemBomb::pickUp(179, 1270, 1, &save[9]));
    if (save[10] == 1)
        ItemList.addActor(ItemMine1::pickUp(71, 1267, 0, 1, &save[10]));
    // The roller shares its byte with the first capacitor wave: taking either ends both.
    if (save[8] == 1)
        ItemList.addActor(new ItemRoller1(88, 1238, 0, 1, &save[8]));
    if (save[11] == 1)
        ItemList.addActor(ItemMine1::pickUp(68, 1181, 0, 1, &save[11]));
    if (save[12] == 1)
        ItemList.addActor(new ItemBonus(390, 1184, 0, 1, &save[12]));
    if (save[13] == 1)
        ItemList.addActor(ItemBomb::pickUp(429, 1179, 4, &save[13]));
    if (save[14] == 1)
        ItemList.addActor(ItemMine1::pickUp(418, 1202, 0, 3, &save[14]));
    level.build(3);  // the soldiers
    buildKid(save);
    EffectList.addActor(new ConveyerController(1018, 1100, 984, 1254, 407, 5, 1, 965, 1252, 3));
    buildCondenser(1190, 1248, 1160, 1091, 36, &save[18]);
    EffectList.addActor(new DiskSaw(761, 1284, 1163, 90, 150, 2, 0));
    EffectList.addActor(new DiskSaw(802, 1275, 1156, 100, 100, 1, 0));
    EffectList.addActor(new DiskSaw(850, 1284, 1164, 100, 150, 2, 0));
    if (save[19] == 1) {
        EffectList.addActor(new ControlStage2Event4);
    } else {
        // buildCondenser does not fit here, as it would also put up a whole condenser while the
        // byte is 1, when the event is in charge. These are the same arguments as its stump, with
        // two pictures added at fixed places.
        BackList.addActor(new ExpCondenser(1318, 1296, 1288, 1139, 38, 38, 0, 0, 51, 1, &save[19]));
        EffectList.addActor(new Backobj(1287, 1296, 1160, 177, 0));
        EffectList.addActor(new Backobj(1321, 1296, 1162, 178, 0));
    }
    EffectList.addActor(new ControlStage2Event5);
    level.build(1);
    if (save[20] == 1)
        ItemList.addActor(new ItemRoller1(843, 1116, 0, 1, &save[20]));
    if (save[21] == 1)
        ItemList.addActor(ItemRocketPunch::pickUp(1514, 1135, 0, 0, 1, &save[21]));
    BackList.addActor(new HintVideo(1106, 1082, 0, &save[23]));
    level.build(7);
    if (save[24] == 1)
        ItemList.addActor(new ItemEnergy1(1396, 1033, 0, &save[24]));
    EffectList.addActor(new ConveyerController(1616, 520, 1582, 998, 732, 5, 1, 1561, 996, 3));
    ItemList.addActor(new CreateRollingCondenser(1995, 1008, 96, 590, 300));
    ItemList.addActor(new CreateRollingCondenser(2010, 1040, 128, 590, 350));
    ItemList.addActor(new CreateRollingCondenser(2005, 1019, 96, 590, 250));
    level.build(3);
    if (save[25] == 1)
        ItemList.addActor(ItemBomb::pickUp(2092, 951, 1, &save[25]));
    if (save[26] == 1)
        ItemList.addActor(ItemBomb::pickUp(2132, 870, 1, &save[26]));
    // One step of the key's path at most is built. Bytes 28, 27, 35 at 1, 1, 1 give the
    // controller; 0, 1, 1 the disk; 0, 0, 1 the arrow sign; 0, 0, 0 nothing here, and the opened
    // lock 59 is built further down.
    if (save[28] == 1) {
        ControlList.addControl(new ControlKey1Stage2(6, 7));
    } else if (save[27] == 1) {
        ItemList.addActor(new KeyDisk(1965, 854, 0, 59));
    } else if (save[35] == 1) {
        EffectList.addActor(new EffectArrowSign(1036, 1015, 551, &save[35]));
    }
    level.build(1);  // the energy
    if (save[30] == 1)
        ItemList.addActor(ItemMine1::pickUp(851, 1024, 0, 1, &save[30]));
    if (save[31] == 1)
        ItemList.addActor(ItemBomb::pickUp(1210, 1022, 1, &save[31]));
    // A disk gets its number, 61, and not the address of its byte, so this test alone ties it to
    // byte 34.
    if (save[34] == 1)
        ItemList.addActor(new KeyDisk(947, 1010, 0, 61));
    if (save[29] == 1)
        ItemList.addActor(new ItemPowerGlove1(949, 1024, 0, 1, &save[29]));
    ControlList.addControl(new ControlKey2Stage2);
    // Byte 33 must be exactly 0 before the disk or the sign appears. Then byte 32 at 1 gives the
    // disk, and byte 32 at 0 with byte 39 at 1 gives the sign.
    if (save[33] == 0 && save[32] == 1)
        ItemList.addActor(new KeyDisk(1124, 957, 0, 60));
    else if (save[33] == 0 && save[32] == 0 && save[39] == 1)
        EffectList.addActor(new EffectArrowSign(40, 895, 341, &save[39]));
    if (save[35] == 0)
        buildOpenedLock(59);
    if (save[36] == 1)
        ItemList.addActor(ItemBomb::pickUp(803, 998, 8, &save[36]));
    // These nine rows finish the table; build() would stop at its end if asked for more.
    level.build(9);
    if (save[38] == 1)
        ItemList.addActor(ItemMine1::pickUp(396, 904, 0, 1, &save[38]));
    if (save[40] == 1) {
        EffectList.addActor(new ControlStage2Event3);
    } else {
        // Without the event the four stand directly in Enemy2List, numbered 0 to 3, two on row 938
        // and two on row 977.
        Enemy2List.addActor(makeDiod(0, 638, 938, 0, 0));
        Enemy2List.addActor(makeDiod(1, 699, 938, 0, 0));
        Enemy2List.addActor(makeDiod(2, 623, 977, 0, 0));
        Enemy2List.addActor(makeDiod(3, 716, 977, 0, 0));
    }
    // The gate on to boss 1 while it stands, else to stage 3; coming back from stage 3 it is
    // the way in.
    const char gate3Style = StartPoint == 1 ? 6 : 1;
    // Target 5 needs both an entry other than StartPoint 1 and byte 41 at 1. Arriving with
    // StartPoint 1 gives target 6 even while that byte is still 1.
    const char gate3Target = StartPoint != 1 && save[41] == 1 ? 5 : 6;
    EffectList.addActor(new StageGate(726, 904, 193, gate3Style, &save[37], gate3Target, 0, 1, 55, 2593));
    EffectList.addActor(new DiskSaw(150, 906, 361, 95, 80, 2, 1));
    EffectList.addActor(new DiskSaw(182, 906, 361, 80, 70, 1, 1));
    EffectList.addActor(new DiskSaw(214, 906, 361, 110, 60, 1, 1));
    EffectList.addActor(new DiskSaw(246, 906, 361, 125, 50, 2, 1));
    // The arrow sign for this byte needs it at 1 and the raised lift needs it at 0, so the two are
    // never built together.
    if (save[39] == 0) {
        // The second lift, up: its opened door stands 4 pixels left of where the key's use puts it.
        EffectList.addActor(new Elevator(616, 896, 901, 878, 918, 29, 1));
        EffectList.addActor(new Backobj(23, 895, 329, 31, 0));
    }
}

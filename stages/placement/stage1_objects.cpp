// Stage 1: the factory floors with the two lifts, the old man's jail and the key room.
#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/tracer1.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "scripts/stage1/stage1_keys.h"
#include "scripts/stage1/stage1_waves.h"
#include "world/effects/captions.h"
#include "world/effects/signs.h"
#include "scripts/kit/event_characters.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "objects/keys/key_items.h"
#include "objects/keys/key_process.h"
#include "objects/machines/conveyor.h"
#include "stages/object_placement.h"
#include "stages/placement/level_data.h"
#include "world/stage_state.h"
#include "objects/terrain/gates.h"
#include "scripts/hints/stage_hints.h"

namespace {

using L = LevelClass;

constexpr LevelRow kLevel1[] = {
    {L::ItemTimeWatch1},
    {L::Stander1}, {L::Stander1}, {L::Stander1},
    {L::Backobj, 45}, {L::Backobj, 46}, {L::Backobj, 47}, {L::Backobj, 48}, {L::Backobj, 49}, {L::Backobj, 50},
    {L::Backobj, 51}, {L::Backobj, 52}, {L::Backobj, 53}, {L::Backobj, 54}, {L::Backobj, 55}, {L::Backobj, 56},
    {L::Disc1}, {L::Disc1}, {L::Disc1},
    {L::Tracer1},
    {L::Stander1},
    {L::Trans1},
    {L::ItemDrink, -80},
    {L::Backobj, 57}, {L::Backobj, 58}, {L::Backobj, 59}, {L::Backobj, 60}, {L::Backobj, 61}, {L::Backobj, 62},
    {L::Backobj, 63}, {L::Backobj, 64}, {L::Backobj, 65}, {L::Backobj, 66}, {L::Backobj, 67}, {L::Backobj, 68},
    {L::Backobj, 69}, {L::Backobj, 70}, {L::Backobj, 71}, {L::Backobj, 72}, {L::Backobj, 73}, {L::Backobj, 74},
    {L::Stander1},
    {L::Tracer1},
    {L::Condens}, {L::Condens}, {L::Condens},
    {L::Backobj, 75},
    {L::ItemEnergy3},
    {L::Chip1}, {L::Chip1},
    {L::Trans1},
    {L::Backobj, 76}, {L::Backobj, 77}, {L::Backobj, 78}, {L::Backobj, 79}, {L::Backobj, 83}, {L::Backobj, 84},
    // Floor trash, only while the back scrolls in layers.
    {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1},
    {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1},
    {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1},
    {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1},
    {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1}, {L::Trash1},
};

// The jail by its byte: 1 locked and 2 its key used (the scene then opens it) keep the old man
// in the closed jail; 3 opened, the scene still running, the open jail with the old man, who
// hands over the special key himself; 0 the scene over, the open jail and the key while its
// byte says it lies there.
void buildJail(char jailByte, char keyByte)
{
    if (jailByte == 1 || jailByte == 2) {
        JailPTR = new Jail(845, 602, 773);
        EffectList.addActor(JailPTR);
    } else {
        // Open: 60 rows higher, done lifting.
        JailPTR = new Jail(845, 602, 713);
        JailPTR->CurState = 3;
        JailPTR->StateCount = 100;
        EffectList.addActor(JailPTR);
    }
    if (jailByte != 0) {
        OldManPTR = new OldMan(871, 600, 820, 438);
        EffectList.addActor(OldManPTR);
    } else if (keyByte == 1) {
        ItemList.addActor(new SpecialKey(870, 1010, 0, 0, &Stage1SAVE[15]));
    }
}

}  // namespace

const std::span<const LevelRow> Stage1LevelRows = kLevel1;

void createObjects1()
{
    LevelData level(kLevel1);
    char* const save = Stage1SAVE;

    EffectList.addActor(new Effect_READY(130, 80));
    level.build(1);
    // The gate back to stage 0.
    const char gate0Style = StartPoint == 0 ? 6 : 1;
    EffectList.addActor(new StageGate(30, 1104, 1038, gate0Style, &save[28], 2, 1, 0, 68, 12));
    if (save[1] == 1) {
        ControlList.addControl(new ControlKey1Stage1);
    } else if (save[0] == 1) {
        ItemList.addActor(new KeyDisk(300, 1160, 0, 55));
    } else if (save[2] == 1) {
        EffectList.addActor(new EffectArrowSign(475, 1079, 1012, &save[2]));
    }
    ControlList.addControl(new ControlDisc1(246, 1138, 110, 40, 40, 0, 0, 14975));
    if (save[2] == 0)
        buildOpenedLock(55);
    ControlList.addControl(new Control1Stage1(2));
    ControlList.addControl(new Control6Stage1(3));
    level.build(3);
    if (save[5] == 1)
        ItemList.addActor(new ItemPowerGlove1(1196, 1089, 0, 2, &save[5]));
    level.build(12);
    level.build(4);  // three discs and a tracer
    level.build(1);  // a soldier
    level.build(1);  // a brawler
    level.build(1);  // the drink
    level.build(18);
    // The gate to stage 2.
    const char gate2Style = StartPoint == 1 ? 6 : 1;
    EffectList.addActor(new StageGate(62, 720, 357, gate2Style, &save[28], 4, 0, 0, 68, 12));
    BackList.addActor(new HintMan(705, 778, 1, &save[12]));
    level.build(1);  // a soldier
    level.build(1);  // a tracer
    EffectList.addActor(new ConveyerController(551, 519, 517, 776, 508, 4, 1, 496, 772, 3));
    level.build(3);  // three capacitors
    if (save[9] == 0)
        buildOpenedLock(56);
    if (save[11] == 1)
        ItemList.addActor(new ItemBonus(398, 725, 595, 1, &save[11]));
    if (save[10] == 1)
        ItemList.addActor(new KeyOldman(380, 725, 0));
    level.build(1);
    if (save[13] == 1) {
        ControlList.addControl(new Control2Stage1(7, 8));
    } else {
        EnemyList.addActor(new Tracer1(917, 988, 128, 128, 40, 0, 0));
        EnemyList.addActor(new Tracer1(776, 1004, 150, 64, 40, 0, 0));
    }
    buildJail(save[14], save[15]);
    EffectList.addActor(new ConveyerController(1087, 336, 1064, 667, 580, 2, 0, 1032, 660, 3));
    if (save[17] == 1) {
        ControlList.addControl(new ControlKey2Stage1(9, 24));
    } else if (save[16] == 1) {
        ItemList.addActor(new KeyDisk(836, 662, 0, 56));
    } else if (save[9] == 1) {
        EffectList.addActor(new EffectArrowSign(171, 735, 482, &save[9]));
    }
    level.build(1);  // the energy
    // The mine is one-shot like every item with a flag: built only while its byte is 1.
    if (save[19] == 1)
        ItemList.addActor(ItemMine1::pickUp(1176, 671, 0, 10, &save[19]));
    ItemList.addActor(new ItemJumpShoes(1223, 800, 0, 1));
    level.build(2);  // two chips
    level.build(1);  // a brawler
    level.build(6);
    if (save[30] == 1)
        ItemList.addActor(new ItemPowerGlove1(475, 1090, 0, 2, &save[30]));
    if (save[31] == 1)
        ItemList.addActor(new ItemSpeedGlove1(276, 1111, 0, 2, &save[31]));
    if (save[32] == 1)
        ItemList.addActor(new ItemPowerGlove1(90, 887, 0, 2, &save[32]));
    if (save[33] == 1)
        ItemList.addActor(ItemRocketPunch::pickUp(171, 744, 0, 1, 2, &save[33]));
    if (save[34] == 1)
        ItemList.addActor(ItemBomb::pickUp(889, 688, 5, &save[34]));
    if (save[36] == 1)
        ItemList.addActor(ItemBomb::pickUp(771, 662, 3, &save[36]));
    if (MultiScroll != 0)
        level.build(37);
}

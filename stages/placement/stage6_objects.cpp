// Stage 6: the snowfield with its big rocks, the walking bombs and the snow piles, the gate back
// to stage 7 and the warp to boss 4.
#include "enemies/bolts/nut1.h"
#include "enemies/walk_bomb/walk_bomb.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "scripts/stage6/snow_piles.h"
#include "scripts/stage6/snow_weather.h"
#include "scripts/stage6/special_door.h"
#include "scripts/stage6/stage6_controls.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "stages/object_placement.h"
#include "stages/placement/level_data.h"
#include "world/stage_state.h"
#include "objects/terrain/breakables.h"
#include "objects/terrain/gates.h"

namespace {

using L = LevelClass;

// The snowmen of this stage join the table at their places with their class.
constexpr LevelRow kLevel6[] = {
    {L::Backobj, 100}, {L::Backobj, 101}, {L::Backobj, 102}, {L::Backobj, 103}, {L::Backobj, 104},
    {L::Backobj, 105}, {L::Backobj, 106}, {L::Backobj, 107}, {L::Backobj, 108}, {L::Backobj, 109},
    {L::Backobj, 110}, {L::Backobj, 111}, {L::Backobj, 112}, {L::Backobj, 113}, {L::Backobj, 114},
    {L::Backobj, 115}, {L::Backobj, 116}, {L::Backobj, 117}, {L::Backobj, 118}, {L::Backobj, 119},
    {L::WalkBomb}, {L::WalkBomb}, {L::Nut1}, {L::WalkBomb}, {L::Nut1}, {L::Nut1}, {L::WalkBomb},
    {L::Nut1}, {L::Nut1}, {L::Nut1}, {L::Nut1}, {L::ItemGod}, {L::WalkBomb}, {L::WalkBomb}, {L::WalkBomb},
    {L::Mouse},
    {L::Mouse}, {L::Mouse},
    {L::Mouse}, {L::ItemDrink, -80}, {L::Mouse},
    {L::Snow}, {L::Snow}, {L::Snow}, {L::Snow},
    {L::Mouse}, {L::Mouse}, {L::Mouse}, {L::Backobj, 120}, {L::Backobj, 121},
    {L::Snow}, {L::Snow}, {L::Snow},
    {L::Snow}, {L::Snow},
    {L::WalkBomb}, {L::WalkBomb}, {L::WalkBomb}, {L::WalkBomb}, {L::WalkBomb}, {L::WalkBomb},
    {L::WalkBomb}, {L::WalkBomb}, {L::WalkBomb},
};

// The rocks of this stage keep no damage of their own: only their bytes say whether they stand.
void buildRock(int x, int y, int drawRow, char item, char amount, char* flag)
{
    if (*flag == 1)
        BackList.addActor(new BigRock(x, y, drawRow, 4, item, amount, 0, flag, 0));
}

}  // namespace

const std::span<const LevelRow> Stage6LevelRows = kLevel6;

void createObjects6()
{
    LevelData level(kLevel6);
    char* const save = Stage6SAVE;

    ControlList.addControl(new Snow_StepPrints_Control(1));
    ControlList.addControl(new Snow_StepPrints_Control(2));
    ControlList.addControl(new Snow_Control(0));
    EffectList.addActor(new ControlSpecialOpenDoor());  // reached through SpDoor
    level.build(20);
    // The gate back to stage 7.
    EffectList.addActor(new StageGate(1606, 1712, 1649, StartPoint == 0 ? 6 : 1, &save[0], 12, 3, 1, 79, 61));
    ControlList.addControl(new ControlNut1(1546, 1710, 128, 64, 40, 0, 0, 14965));
    ControlList.addControl(new ControlNut1(1511, 1738, 100, 32, 40, 0, 0, 14935));
    buildRock(1352, 1728, 1742, 33, 10, &save[1]);
    buildRock(640, 1728, 1742, 0, 0, &save[2]);
    buildRock(280, 1688, 1662, 14, 1, &save[3]);
    buildRock(264, 1712, 1682, 32, 5, &save[4]);
    if (save[5] == 1)
        ItemList.addActor(ItemRocketPunch::pickUp(1127, 1728, 0, 1, 2, &save[5]));
    level.build(7);
    if (save[6] == 1)
        ControlList.addControl(new Stage6Control1());
    ControlList.addControl(new Stage6Control6());
    ControlList.addControl(new Stage6Control2());
    level.build(8);
    buildRock(1120, 1648, 1532, 0, 0, &save[7]);
    buildRock(1136, 1672, 1560, 0, 0, &save[8]);
    buildRock(1304, 1648, 1452, 0, 0, &save[9]);
    buildRock(1328, 1672, 1480, 0, 0, &save[10]);
    buildRock(192, 1552, 1442, 33, 12, &save[11]);
    // Slots 2 to 21, closing in five ways in turn.
    for (int s = 2; s <= 21; ++s)
        EnemyList.addActor(new WalkBomb(1208, 1664, 0, s, static_cast<char>((s - 2) % 5), 1));
    level.build(1);  // the mouse
    buildFirstPassage();
    buildRock(752, 1520, 1194, 0, 0, &save[12]);
    buildRock(768, 1544, 1226, 0, 0, &save[13]);
    level.build(2);  // the mice
    ControlList.addControl(new Stage6Control4(22, 26));
    level.build(3);
    level.build(4);  // four Snow
    if (save[15] == 1)
        ItemList.addActor(ItemBomb::pickUp(387, 1304, 5, &save[15]));
    if (save[16] == 1)
        ControlList.addControl(new Stage6Control5());
    buildSecondPassage();
    level.build(5);
    level.build(3);  // three Snow
    if (save[23] == 1)
        ControlList.addControl(new ControlWarp_Ruzidozi());
    if (save[20] == 1)
        ItemList.addActor(new ItemEnergy3(857, 1161, 0, &save[20]));
    level.build(2);  // two Snow
    level.build(9);
}

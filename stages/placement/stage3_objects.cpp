// Stage 3: the rainy yard of the bolt commanders, with the gates to stages 2, 4 and 7 and to
// boss 2, the first event chain and the door to the event stage.
#include <cstddef>
#include <span>

#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "scripts/stage3/bolt_commander.h"
#include "scripts/stage3/conveyor_arrows.h"
#include "scripts/stage3/stage3_door.h"
#include "scripts/stage3/stage3_scenes.h"
#include "world/effects/pang_effects.h"
#include "scripts/stage3/rain.h"
#include "world/effects/signs.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "objects/keys/key_items.h"
#include "stages/object_placement.h"
#include "stages/placement/level_data.h"
#include "world/stage_state.h"
#include "objects/terrain/breakables.h"
#include "objects/terrain/gates.h"
#include "objects/terrain/scenery.h"

namespace {

using L = LevelClass;

// The conveyor arrows and wheels stand at fixed places on the belts (below), not in this table.
constexpr LevelRow kLevel3[] = {
    {L::Nut1},
    {L::Backobj, 100}, {L::Backobj, 101}, {L::Backobj, 102}, {L::Backobj, 103},
    {L::Nut1}, {L::Nut1}, {L::Motor, 0},
    {L::Backobj, 104}, {L::Backobj, 105}, {L::Backobj, 106}, {L::Backobj, 107}, {L::Backobj, 108},
    {L::Trans1}, {L::Trans1},
    {L::Backobj, 109}, {L::Backobj, 110},
    {L::Nut1}, {L::Nut1},
    {L::Nut1}, {L::Nut1}, {L::Backobj, 111}, {L::Backobj, 112}, {L::Backobj, 113},
    {L::Backobj, 114},
    {L::Nut1}, {L::Nut1}, {L::Motor, 0},
    {L::Motor, 0}, {L::Nut1},
    {L::Backobj, 115}, {L::Backobj, 116}, {L::Backobj, 117}, {L::Backobj, 118}, {L::Backobj, 119},
    {L::Backobj, 120}, {L::Backobj, 121}, {L::Backobj, 122}, {L::Backobj, 123}, {L::Backobj, 124},
    {L::Backobj, 125}, {L::Backobj, 126}, {L::Backobj, 127}, {L::Backobj, 128}, {L::Backobj, 129},
    {L::Backobj, 130}, {L::Backobj, 131}, {L::Backobj, 132}, {L::Backobj, 133}, {L::Backobj, 134},
    {L::Backobj, 135}, {L::Backobj, 136}, {L::Backobj, 137}, {L::Backobj, 138}, {L::Backobj, 139},
    {L::Backobj, 140}, {L::Backobj, 141}, {L::Backobj, 142}, {L::Backobj, 143}, {L::Backobj, 144},
    {L::Backobj, 145}, {L::Backobj, 146}, {L::Backobj, 147},
};

StageGate* gateTo(int x, int y, int drawRow, char style, char* flag, char target)
{
    return new StageGate(x, y, drawRow, style, flag, target, 0, 1, 9, 0);
}

// The gate up to boss 2 and stage 7: shut behind two moving back frames until boss 3 is beaten,
// then to boss 2 until it is beaten too, then on to stage 7, whence it is the way back in.
void buildBossGate(char* save)
{
    if (save[6] == 1) {
        EffectList.addActor(gateTo(1094, 904, 358, 0, &save[6], 12));
        auto* left = new EffectBackFrame(1104, 905, 450, 13, 32, 2);
        left->Flip = 0;
        EffectList.addActor(left);
        auto* right = new EffectBackFrame(1144, 905, 462, 13, 32, 3);
        right->Flip = 1;
        EffectList.addActor(right);
    } else if (save[7] == 1) {
        EffectList.addActor(gateTo(1094, 904, 358, 1, &save[6], 9));
    } else {
        EffectList.addActor(gateTo(1094, 904, 358, StartPoint == 4 ? 6 : 1, &save[6], 12));
    }
}

// A bolt squad: its leader in `leader`, its followers in the four slots after it.
void addCommander(int x, int y, int leader)
{
    ControlList.addControl(new ControlSummonBoltCommander(x, y, leader, leader + 1, leader + 2, leader + 3, leader + 4));
}

// Where the arrows start on their belts: x, sort row, draw y, speed.
struct ArrowPlace {
    int x, y, drawY, speed;
};
constexpr ArrowPlace kArrows2[] = {{445, 1041, 846, 3}, {495, 1041, 896, 3}, {545, 1041, 946, 3}};
constexpr ArrowPlace kArrows1[] = {
    {480, 953, 702, 5}, {565, 953, 787, 5}, {650, 953, 872, 5}, {735, 953, 957, 5}, {820, 953, 1042, 5}};
constexpr ArrowPlace kArrows4[] = {{1151, 1, 986, 7}, {1226, 1, 986, 7}};
constexpr ArrowPlace kArrows5[] = {{1324, 1, 1021, 7}, {1409, 1, 1021, 7}};

template <class Arrow>
void addArrows(std::span<const ArrowPlace> places)
{
    for (const ArrowPlace& a : places)
        EffectList.addActor(new Arrow(a.x, a.y, a.drawY, a.speed));
}

// The wheels and lamps in placement order: x, sort row, draw y, period, first picture, flip.
struct CirclePlace {
    int x, y, drawY, period, firstFrame;
    char flip;
};
constexpr CirclePlace kCircles[] = {
    {553, 1032, 801, 8, 31, 0},  {455, 1032, 853, 8, 33, 0},  {840, 946, 531, 5, 31, 0},
    {489, 946, 709, 5, 37, 0},   {1206, 1056, 762, 4, 31, 1}, {1595, 1056, 961, 4, 39, 1},
    {1224, 1088, 995, 3, 31, 0}, {1319, 1088, 995, 3, 31, 0}, {1416, 1088, 995, 3, 31, 0},
    {1148, 1088, 995, 3, 35, 0},
};

void addCircles(std::size_t first, std::size_t count)
{
    for (const CirclePlace& c : std::span(kCircles).subspan(first, count))
        EffectList.addActor(new BackCircle(c.x, c.y, c.drawY, c.period, c.firstFrame, c.flip));
}

}  // namespace

const std::span<const LevelRow> Stage3LevelRows = kLevel3;

void createObjects3()
{
    LevelData level(kLevel3);
    char* const save = Stage3SAVE;

    if (save[12] == 0)
        EffectList.addActor(new EffectRainServer(0));
    // The gate back to stage 2.
    EffectList.addActor(new StageGate(70, 1072, 790, StartPoint == 0 ? 6 : 1, &save[0], 4, 1, 0, 9, 0));
    if (save[5] == 1)
        BackList.addActor(new ExpIronPost(312, 952, 617, 41, 48, &save[5]));
    if (save[1] == 1)
        ItemList.addActor(new ItemBonus(249, 959, 0, 1, &save[1]));
    if (save[3] == 1)
        ItemList.addActor(ItemMine1::pickUp(240, 969, 0, 10, &save[3]));
    if (save[2] == 1)
        ItemList.addActor(ItemBomb::pickUp(287, 971, 10, &save[2]));
    if (save[4] == 1)
        ItemList.addActor(new ItemPowerGlove1(268, 978, 0, 5, &save[4]));
    addCommander(250, 1100, 1);
    addCommander(397, 970, 6);
    level.build(1);  // the bolt
    addArrows<ConveyArrow2_St3>(kArrows2);
    level.build(4);
    addCircles(0, 2);
    addArrows<ConveyArrow1_St3>(kArrows1);
    addCommander(1188, 1038, 16);
    level.build(10);
    addCircles(2, 2);
    buildBossGate(save);
    level.build(2);
    addCommander(1052, 890, 21);
    level.build(2);  // the bolts
    if (save[8] != 0) {
        EffectList.addActor(new ControlEvent3_1(45, 50, 55));
    } else if (save[9] != 0) {
        EffectList.addActor(new ControlEvent3_2(45, 50, 55));
    } else if (save[10] != 0) {
        ItemList.addActor(new KeyDisk(1467, 865, 0, 62));
    } else {
        EffectList.addActor(new EffectArrowSign(1095, 1048, 913, &save[14]));
    }
    level.build(5);
    if (save[11] == 0 && save[12] != 0)
        EffectList.addActor(new ControlEvent3_3(70, 71, 72));
    if (save[12] == 0 && save[13] != 0)
        ItemList.addActor(new KeyDisk(1091, 1067, 0, 63));
    if (save[11] != 0)
        EffectList.addActor(new ControlEvent3OpenDoor);
    // The long belt's arrows, one every 50 pixels down it.
    for (int k = 0; k < 9; ++k)
        EffectList.addActor(new ConveyArrow3_St3(1168 + 50 * k, 1, 754 + 50 * k, 5));
    addArrows<ConveyArrow4_St3>(kArrows4);
    addArrows<ConveyArrow5_St3>(kArrows5);
    addCircles(4, 6);
    level.build(1);
    addCommander(2170, 1064, 26);
    level.build(3);  // the bolts and the motor
    if (save[15] == 1 && save[13] == 0)
        EffectList.addActor(new EffectArrowSign(2441, 887, 556, &save[15]));
    // The gate to stage 4, locked until key 63 opens it.
    if (save[15] == 1)
        EffectList.addActor(gateTo(2398, 864, 414, 0, &save[15], 7));
    else
        EffectList.addActor(gateTo(2398, 864, 414, StartPoint == 1 ? 6 : 1, &save[15], 7));
    addCommander(2360, 936, 31);
    addCommander(2058, 972, 36);
    level.build(35);
    ControlList.addControl(new Control1Stage3);
}

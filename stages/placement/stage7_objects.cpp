// Stage 7: the lifts and speakers of the hi-fi tower, the piano puzzle with its two pianos and
// lifts, the keypad that brings the big lift, and the gates to stage 3 and stage 6.
#include "enemies/piano/piano.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "scripts/stage7/key_screen.h"
#include "scripts/stage7/piano_keyboard.h"
#include "scripts/stage7/speaker.h"
#include "scripts/stage7/speaker_scripts.h"
#include "scripts/stage7/stage7_scenes.h"
#include "world/effects/signs.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "stages/object_placement.h"
#include "stages/placement/level_data.h"
#include "world/stage_state.h"
#include "objects/terrain/elevators.h"
#include "objects/terrain/gates.h"
#include "objects/terrain/scenery.h"
#include "objects/terrain/sunk_blocks.h"

namespace {

using L = LevelClass;

// The keys' looks go round the three in their rows' order.
constexpr LevelRow kLevel7[] = {
    {L::Key2}, {L::Key2}, {L::Key2}, {L::Enter}, {L::Enter},
    {L::Backobj, 100}, {L::Backobj, 101}, {L::Backobj, 102}, {L::Backobj, 103}, {L::Backobj, 104},
    {L::Key2}, {L::Key2}, {L::Key2}, {L::Key2}, {L::Key2}, {L::Enter},
    {L::Backobj, 105}, {L::Backobj, 106},
    {L::Monitor}, {L::Monitor}, {L::Monitor}, {L::Monitor}, {L::Monitor}, {L::Monitor}, {L::Monitor},
    {L::Enter},
    {L::ItemMine1}, {L::ItemMine1}, {L::ItemMine1}, {L::ItemMine1}, {L::ItemMine1},
    {L::ItemMine1}, {L::ItemMine1}, {L::ItemMine1}, {L::ItemMine1}, {L::ItemMine1},
    {L::ItemMine1}, {L::ItemMine1}, {L::ItemMine1}, {L::ItemMine1}, {L::ItemMine1},
    {L::Backobj, 107}, {L::Backobj, 108},
    {L::Backobj, 109},
    {L::Enter}, {L::Enter}, {L::Enter}, {L::Enter}, {L::Key2}, {L::Key2},
    {L::ItemTimeWatch1},
    {L::Backobj, 110}, {L::Backobj, 111},
    {L::Backobj, 112}, {L::Backobj, 113}, {L::Backobj, 114}, {L::Backobj, 115},
    {L::Enter}, {L::Enter},
    {L::Monitor},
    {L::Key2},
    {L::Monitor},
    {L::Key2},
    {L::Backobj, 116}, {L::Backobj, 117}, {L::Backobj, 118},
    {L::Enter}, {L::Key2}, {L::Key2}, {L::Enter}, {L::Enter},
    {L::Piano}, {L::Piano}, {L::Piano}, {L::Piano},
    {L::Monitor}, {L::Monitor},
    {L::Backobj, 119}, {L::Backobj, 120},
    {L::Piano}, {L::Piano},
    {L::Enter}, {L::Enter}, {L::Key2}, {L::Key2}, {L::Key2},
    {L::Backobj, 121}, {L::Backobj, 122}, {L::Backobj, 123},
    {L::Backobj, 124}, {L::Backobj, 125}, {L::Backobj, 126}, {L::Backobj, 127}, {L::Backobj, 128},
    {L::Backobj, 129}, {L::Backobj, 130}, {L::Backobj, 131},
    {L::ItemEnergy1},
    {L::Monitor}, {L::Monitor},
    {L::Piano},
    {L::Backobj, 132}, {L::Backobj, 133}, {L::Backobj, 134}, {L::Backobj, 135}, {L::Backobj, 136},
    {L::Backobj, 137}, {L::Backobj, 138}, {L::Backobj, 139},
};

// The lifts of this stage: platforms 5 x 2 cells wide, and the big one 9 x 3.
template <class Lift = Elevator2>
void buildLift(int x, int y, int drawY, int heightA, int heightB, int frame, int period)
{
    EffectList.addActor(new Lift(x, y, drawY, heightA, heightB, frame, period));
}

// A bridge's lift with its column while the lift's byte is 0; else, while the sign's byte is 0,
// the arrows over the lift's place, which stay until the lift's byte is cleared.
void buildBridgeLift(int x, int y, int heightA, int heightB, int period, int columnX, int columnRow, int sprite,
                     int signX, int signRow, char* liftByte, const char* signByte)
{
    if (*liftByte == 0) {
        buildLift(x, y, y, heightA, heightB, 44, period);
        EffectList.addActor(new Backobj(columnX, y - 1, columnRow, sprite, 0));
    } else if (*signByte == 0) {
        EffectList.addActor(new EffectArrowSign(signX, y - 1, signRow, liftByte));
    }
}

}  // namespace

const std::span<const LevelRow> Stage7LevelRows = kLevel7;

void createObjects7()
{
    LevelData level(kLevel7);
    char* const save = Stage7SAVE;

    EffectList.addActor(new Speaker_OPEN());
    // The gate to stage 3 and the gate to stage 6, each letting the heroes out when they come
    // in through it.
    EffectList.addActor(new StageGate(998, 1096, 1009, StartPoint == 0 ? 6 : 1, &save[0], 6, 4, 1, 9, 0));
    EffectList.addActor(new StageGate(446, 1160, 1099, StartPoint == 3 ? 6 : 1, &save[0], 10, 0, 1, 9, 0));
    // Three Key2 and two Enter, then scenery, from the level table.
    level.build(5 + 5);
    buildLift(624, 1152, 1152, 300, 323, 44, 2);
    buildLift(696, 1152, 1152, 300, 340, 44, 1);
    buildLift(760, 1152, 1152, 300, 310, 44, 2);
    buildLift(800, 1152, 1152, 307, 337, 44, 1);
    if (save[17] == 0)
        buildLift<Elevator3>(424, 968, 1036, 446, 582, 57, 1);
    buildBridgeLift(248, 1072, 428, 468, 2, 254, 911, 97, 267, 923, &save[4], &save[3]);
    // Five Key2 and an Enter, then scenery, from the level table.
    level.build(6 + 2);
    // Speakers without a message crackle when their buttons are stepped on.
    EffectList.addActor(new ControlSpeaker_ST7(590, 1, 590, 927, 478, 868, 686, 1080, 404, 627, 957, 1, nullptr));
    EffectList.addActor(new ControlSpeaker_ST7(142, 1, 142, 919, 57, 868, 160, 1096, 404, 176, 949, 1, nullptr));
    if (save[5] == 1)
        EffectList.addActor(new Power_Switch());
    // An Enter from the level table among the monitors and the mines.
    level.build(7 + 1 + 15 + 2);
    if (save[6] == 0) {
        EffectList.addActor(new ControlPianoKeyboard(1));
        EnemyList.addActor(new Piano(874, 916, 60, 40, 0, 0, 0));
        EnemyList.addActor(new Piano(1182, 916, 80, 30, 0, 0, 0));
        buildLift(856, 912, 912, 648, 682, 44, 2);
        buildLift(1160, 912, 912, 660, 690, 44, 1);
    } else {
        EffectList.addActor(new ControlPianoKeyboard(0));
    }
    if (save[7] == 1)
        ItemList.addActor(new ItemEnergy3(1234, 922, 0, &save[7]));
    level.build(1);
    if (save[8] == 1)
        ItemList.addActor(ItemRocketPunch::pickUp(1406, 1042, 0, 1, 3, &save[8]));
    if (save[9] == 1)
        ItemList.addActor(new ItemSpeedGlove1(1382, 1056, 0, 3, &save[9]));
    if (save[10] == 1)
        ItemList.addActor(new ItemPowerGlove1(1342, 1064, 0, 3, &save[10]));
    // Four Enter and two Key2 from the level table.
    level.build(6 + 3);
    buildBridgeLift(656, 920, 724, 764, 1, 662, 463, 98, 675, 475, &save[14], &save[16]);
    level.build(4);
    buildLift(928, 808, 808, 717, 757, 44, 2);
    buildLift(968, 808, 808, 732, 763, 44, 2);
    buildLift(1008, 808, 808, 764, 784, 44, 2);
    // Two Enter and two Key2 from the level table, among the monitors.
    level.build(2 + 4);
    if (save[13] == 1)
        ItemList.addActor(new ItemBonus(316, 832, 0, 1, &save[13]));
    if (save[12] == 1)
        ItemList.addActor(new ItemEnergy2(340, 820, 0, &save[12]));
    EffectList.addActor(new ControlSpeaker_ST7(550, 1, 550, 479, 453, 406, 640, 936, 700, 586, 510, 1, nullptr));
    EffectList.addActor(new ControlSpeaker_ST7(814, 1, 814, 367, 713, 291, 904, 824, 700, 853, 398, 1, nullptr));
    EffectList.addActor(new Speaker_PASSWD());
    level.build(3);
    EffectList.addActor(new ControlKeyScreen(save[17] == 1 ? ControlKeyScreen::SCREEN_INPUT
                                                           : ControlKeyScreen::SCREEN_ACCEPTED));
    // An Enter and two Key2 from the level table, before the key speaker.
    level.build(1 + 2);
    EffectList.addActor(new Speaker_KEY());
    EffectList.addActor(new ControlSpeaker_ST7(1798, 1, 1798, 1007, 1686, 920, 0, 0, 0, 1921, 1037, 1, nullptr));
    // Two Enter, four Piano, two Monitor and two Backobj from the level table.
    level.build(2 + 4 + 2 + 2);
    EffectList.addActor(new ControlSpeaker_ST7(2318, 1, 2318, 855, 2215, 807, 0, 0, 0, 2352, 885, 1, nullptr));
    EffectList.addActor(new ControlSpeaker_ST7(1927, 1, 1927, 860, 1805, 807, 0, 0, 0, 1961, 890, 2, nullptr));
    // Two Enter and three Key2 from the level table, after the pianos.
    level.build(2 + 2 + 3 + 3);
    for (int x : {2120, 2056, 1992})
        EffectList.addActor(new SunkBlock2(x, 912, 486, 632, 732, 109, 0));
    buildLift(2216, 856, 856, 812, 852, 44, 1);
    buildLift(2200, 880, 880, 812, 843, 44, 1);
    buildLift(2184, 896, 896, 812, 835, 44, 1);
    level.build(8);
    buildLift(1888, 856, 856, 811, 851, 44, 1);
    buildLift(1912, 880, 880, 811, 842, 44, 1);
    buildLift(1928, 896, 896, 811, 834, 44, 1);
    level.build(1 + 2 + 1);
    if (save[18] == 1)
        ControlList.addControl(new Control1Stage7());
    ControlList.addControl(new Control2Stage7());
    level.build(8);
    if (save[19] == 1)
        ItemList.addActor(ItemRocketPunch::pickUp(1618, 856, 0, 1, 1, &save[19]));
    if (save[20] == 1)
        ItemList.addActor(new ItemSpeedGlove1(1654, 856, 0, 1, &save[20]));
    if (save[21] == 1)
        ItemList.addActor(new ItemPowerGlove1(1690, 856, 0, 1, &save[21]));
}

// Stage 2 built from its flag bytes and StartPoint: the census against its row table, the exit
// gate's way on and the kid's first state.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/motors/condens.h"
#include "tests/stages/placement/placement_fixture.h"
#include "scripts/kit/event_characters.h"
#include "stages/object_placement.h"
#include "world/stage_state.h"
#include "objects/terrain/gates.h"

namespace {

using census::Row;
using placementtest::Placement;
using placementtest::Scenario;

// Reads the live save byte on every call, so an answer holds only for the flags as they stand at
// that moment. The exact comparison matters: the rows use both !stage2Is(n, 1) and stage2Is(n, 0),
// and a byte holding 2 would pass the first and fail the second, so the two forms cannot be
// swapped freely.
bool stage2Is(int byte, char value) { return Stage2SAVE[byte] == value; }

// Made from the type itself, where the other rows spell their names out. It sits at namespace
// scope because the table takes its c_str(), and the characters behind that pointer must last as
// long as the rows are in use.
const std::string kStage2ControlCondens = census::className(typeid(ControlCondens));

// The rows follow the order of placement, so a class comes up again wherever the stage places more
// of it. Rows that share a byte form chains in which one step replaces another. With byte 28 at 1
// the first key has its KeyPlace and ControlKey1Stage2; at 28 = 0 and 27 = 1 a KeyDisk; with both
// 0 and 35 = 1 an arrow sign; and 35 = 0 brings an Elevator and a Backobj whatever 27 and 28 hold.
const std::vector<Row>& stage2Rows()
{
    // Built once and shared by all scenarios. That works because the conditions capture nothing
    // and read Stage2SAVE when they are called, so the same row can count in one scenario and drop
    // out in the next.
    static const std::vector<Row> rows = {
        {"Effect_READY", "EffectList"},
        {"Tracer1", "EnemyList", 2},
        {"Control3Stage2", "ControlList"},
        {"StageGate", "EffectList"},
        {"ExpCondenser", "BackList", 2},
        {"Trans1", "EnemyList", 2},
        {"Tracer1", "EnemyList"},
        {"Disc1", "EnemyList", 2},
        {"ItemEnergy1", "ItemList", 1, [] { return stage2Is(7, 1); }},
        {"ItemBomb", "ItemList", 1, [] { return stage2Is(3, 1); }},
        {"ItemMine1", "ItemList", 1, [] { return stage2Is(6, 1); }},
        {"ItemBomb", "ItemList", 1, [] { return stage2Is(4, 1); }},
        {"ItemSpeedGlove1", "ItemList", 1, [] { return stage2Is(5, 1); }},
        {"Backobj", "EffectList"},
        {"Tracer1", "EnemyList"},
        {"Condens", "EnemyList", 2, [] { return stage2Is(8, 1); }},
        {"Control1Stage2", "ControlList", 1, [] { return stage2Is(8, 1); }},
        {kStage2ControlCondens.c_str(), "ControlList", 2, [] { return !stage2Is(8, 1); }},
        {"ItemBomb", "ItemList", 1, [] { return stage2Is(9, 1); }},
        {"ItemMine1", "ItemList", 1, [] { return stage2Is(10, 1); }},
        {"ItemRoller1", "ItemList", 1, [] { return stage2Is(8, 1); }},
        {"ItemMine1", "ItemList", 1, [] { return stage2Is(11, 1); }},
        {"ItemBonus", "ItemList", 1, [] { return stage2Is(12, 1); }},
        {"ItemBomb", "ItemList", 1, [] { return stage2Is(13, 1); }},
        {"ItemMine1", "ItemList", 1, [] { return stage2Is(14, 1); }},
        {"Disc1", "EnemyList", 3},
        {"LittleKid", "EffectList"},
        {"ControlStage2Event1", "EffectList", 1, [] { return stage2Is(15, 1); }},
        {"SpecialKey", "ItemList", 1, [] { return !stage2Is(15, 1) && !stage2Is(16, 1) && stage2Is(17, 1); }},
        {"ConveyerController", "EffectList"},
        {"ExpCondenser", "BackList"},
        {"DiskSaw", "EffectList", 3},
        {"ExpCondenser", "BackList", 1, [] { return stage2Is(19, 1); }},
        {"ControlStage2Event4", "EffectList", 1, [] { return stage2Is(19, 1); }},
        {"ExpCondenser", "BackList", 1, [] { return !stage2Is(19, 1); }},
        {"Backobj", "EffectList", 2, [] { return !stage2Is(19, 1); }},
        {"ControlStage2Event5", "EffectList"},
        {"Backobj", "EffectList"},
        {"ItemRoller1", "ItemList", 1, [] { return stage2Is(20, 1); }},
        {"ItemRocketPunch", "ItemList", 1, [] { return stage2Is(21, 1); }},
        {"HintVideo", "BackList"},
        {"Tracer1", "EnemyList"},
        {"Stander1", "EnemyList"},
        {"Condens", "EnemyList"},
        {"Trans1", "EnemyList", 2},
        {"Disc1", "EnemyList"},
        {"Backobj", "EffectList"},
        {"ItemEnergy1", "ItemList", 1, [] { return stage2Is(24, 1); }},
        {"ConveyerController", "EffectList"},
        {"CreateRollingCondenser", "ItemList", 3},
        {"Backobj", "EffectList", 3},
        {"ItemBomb", "ItemList", 1, [] { return stage2Is(25, 1); }},
        {"ItemBomb", "ItemList", 1, [] { return stage2Is(26, 1); }},
        {"KeyPlace", "EffectList", 1, [] { return stage2Is(28, 1); }},
        {"ControlKey1Stage2", "ControlList", 1, [] { return stage2Is(28, 1); }},
        {"KeyDisk", "ItemList", 1, [] { return !stage2Is(28, 1) && stage2Is(27, 1); }},
        {"EffectArrowSign", "EffectList", 1, [] { return !stage2Is(28, 1) && !stage2Is(27, 1) && stage2Is(35, 1); }},
        {"ItemEnergy2", "ItemList"},
        {"ItemMine1", "ItemList", 1, [] { return stage2Is(30, 1); }},
        {"ItemBomb", "ItemList", 1, [] { return stage2Is(31, 1); }},
        {"KeyDisk", "ItemList", 1, [] { return stage2Is(34, 1); }},
        {"ItemPowerGlove1", "ItemList", 1, [] { return stage2Is(29, 1); }},
        {"KeyPlace", "EffectList", 1, [] { return stage2Is(33, 1); }},
        {"Stage2Switch", "EffectList", 3},
        {"ControlKey2Stage2", "ControlList"},
        {"KeyDisk", "ItemList", 1, [] { return stage2Is(33, 0) && stage2Is(32, 1); }},
        {"EffectArrowSign", "EffectList", 1, [] { return stage2Is(33, 0) && stage2Is(32, 0) && stage2Is(39, 1); }},
        {"Elevator", "EffectList", 1, [] { return stage2Is(35, 0); }},
        {"Backobj", "EffectList", 1, [] { return stage2Is(35, 0); }},
        {"ItemBomb", "ItemList", 1, [] { return stage2Is(36, 1); }},
        {"Trans1", "EnemyList", 2},
        {"Backobj", "EffectList", 7},
        {"ItemMine1", "ItemList", 1, [] { return stage2Is(38, 1); }},
        {"ControlStage2Event3", "EffectList", 1, [] { return stage2Is(40, 1); }},
        {"DiodRed", "Enemy2List", 1, [] { return !stage2Is(40, 1); }},
        {"DiodPurple", "Enemy2List", 1, [] { return !stage2Is(40, 1); }},
        {"DiodBlue", "Enemy2List", 1, [] { return !stage2Is(40, 1); }},
        {"DiodGrey", "Enemy2List", 1, [] { return !stage2Is(40, 1); }},
        {"StageGate", "EffectList"},
        {"DiskSaw", "EffectList", 4},
        {"Elevator", "EffectList", 1, [] { return stage2Is(39, 0); }},
        {"Backobj", "EffectList", 1, [] { return stage2Is(39, 0); }},
    };
    return rows;
}

// Each entry gives a name for the trace, the stage, the StartPoint and the save bytes to set as
// {byte, value}. The key and kid entries walk their chains a step at a time: {28, 0} swaps the key
// script for the disk, adding {27, 0} removes the disk, and adding {35, 0} brings the lift. A new
// condition in the table needs an entry here that flips its byte.
const Scenario kStage2[] = {
    {"new game", 2, 0, {}},
    {"back from stage 3", 2, 1, {}},
    {"from the save zone", 2, 2, {}},
    {"capacitors broken, event 4 over", 2, 0, {{1, 0}, {2, 0}, {18, 0}, {19, 0}}},
    {"items taken", 2, 0, {{3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0},
                           {13, 0}, {14, 0}, {20, 0}, {21, 0}, {24, 0}, {25, 0}, {26, 0}, {29, 0}, {30, 0},
                           {31, 0}, {36, 0}, {38, 0}}},
    {"first key script over", 2, 0, {{28, 0}}},
    {"first key taken", 2, 0, {{28, 0}, {27, 0}}},
    {"first lift up", 2, 0, {{28, 0}, {27, 0}, {35, 0}}},
    {"third key taken", 2, 0, {{34, 0}}},
    {"second key script over", 2, 0, {{33, 0}}},
    {"second key taken", 2, 0, {{32, 0}}},
    {"second lift up", 2, 0, {{32, 0}, {39, 0}}},
    {"kid's talk over", 2, 0, {{15, 0}}},
    {"kid's key asked for", 2, 0, {{15, 0}, {16, 0}}},
    {"special key taken", 2, 0, {{15, 0}, {16, 0}, {17, 0}}},
    {"event 3 over", 2, 0, {{40, 0}}},
    {"first capacitor wave over", 2, 0, {{8, 0}}},
};

// Entering comes first in each round, since the table's conditions are answered from the save
// bytes that enterWith has just set. The checks are EXPECTs, so one scenario that differs does not
// keep the later ones from running.
TEST_F(Placement, EachStage2ScenarioBuildsItsRowsInOrderOnTheirLists)
{
    for (const Scenario& s : kStage2) {
        SCOPED_TRACE(s.name);
        enterWith(s);
        EXPECT_EQ(census::live(), census::expected(stage2Rows()));
        // Comparing with an empty list, not just asking for empty(), makes a failure print the
        // entries that were found.
        EXPECT_EQ(misHanded(stage2Rows()), std::vector<std::string>{});
    }
}

// Sets only byte 41 and the StartPoint and reads both gates back. Style 6 goes with the gate the
// heroes came in by: the way back at StartPoint 0, the exit at StartPoint 1.
TEST_F(Placement, Stage2sExitGateLeadsToBoss1UntilItIsBeatenAndIsTheWayInFromStage3)
{
    struct Case {
        const char* name;
        char startPoint, boss1;
        char style, target;
    };
    // From StartPoint 0 byte 41 picks the target: 1 gives 5 and 0 gives 6, with style 1 both
    // times. From StartPoint 1 the byte no longer counts, and both values give style 6 and target
    // 6.
    for (const Case& c : {Case{"boss 1 stands", 0, 1, 1, 5}, Case{"boss 1 beaten", 0, 0, 1, 6},
                          Case{"from stage 3", 1, 0, 6, 6}, Case{"from stage 3, boss 1 byte set", 1, 1, 6, 6}}) {
        SCOPED_TRACE(c.name);
        enterWith({"", 2, c.startPoint, {{41, c.boss1}}});
        const std::vector<StageGate*> gates = census::membersOf<StageGate>(EffectList);
        // Must stop the test here, as the lines below index both gates and take whichever is not
        // the exit to be the way back.
        ASSERT_EQ(gates.size(), 2u);
        // The exit gate is the one whose flag is byte 37; the other is the way back to stage 1.
        StageGate* exit = gates[0]->Save == &Stage2SAVE[37] ? gates[0] : gates[1];
        StageGate* back = exit == gates[0] ? gates[1] : gates[0];
        // Held as int so that a mismatch prints numbers; the chars of the case would print as
        // control characters.
        EXPECT_EQ(std::vector<int>({exit->DoorState, exit->Target}), std::vector<int>({c.style, c.target}));
        EXPECT_EQ(back->DoorState, c.startPoint == 0 ? 6 : 1);
    }
}

// Byte 15 outranks 16, and 16 outranks 17: the states are 2, 3 and 4 in that order. State 4 is
// also what is left when all three are 0, so byte 17 makes no difference to the state.
TEST_F(Placement, TheKidStartsWithTheFirstOfItsBytesStillSet)
{
    struct Case {
        char b15, b16, b17;
        int state;
    };
    for (const Case& c : {Case{1, 1, 1, 2}, Case{1, 0, 0, 2}, Case{0, 1, 1, 3}, Case{0, 0, 1, 4}, Case{0, 0, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << int(c.b15) << int(c.b16) << int(c.b17));
        enterWith({"", 2, 0, {{15, c.b15}, {16, c.b16}, {17, c.b17}}});
        // Stops before the next line reads through the pointer, which is a global and not
        // something the test found on a list.
        ASSERT_NE(LittleKidPTR, nullptr);
        EXPECT_EQ(LittleKidPTR->NextState, c.state);
    }
    // Taking the stage down by hand lets the test see that the global pointer is cleared along
    // with the kid. The fixture's entered_ is reset to match, since the stage is already gone.
    deleteStage();
    entered_ = false;
    EXPECT_EQ(LittleKidPTR, nullptr);
}

}  // namespace

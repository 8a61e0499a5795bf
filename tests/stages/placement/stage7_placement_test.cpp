// Stage 7 built from its flag bytes and StartPoint: the census against its row table (the two
// bridges' lifts and signs, the piano puzzle, the keypad's big lift, the items), and its two
// gates by the way in.
#include <gtest/gtest.h>

#include <vector>

#include "scripts/stage7/key_screen.h"
#include "scripts/stage7/piano_keyboard.h"
#include "tests/stages/placement/placement_fixture.h"
#include "world/stage_state.h"
#include "objects/terrain/gates.h"

namespace {

using census::Row;
using placementtest::Placement;
using placementtest::Scenario;

// Enters stage 7 with chosen flag bytes and start points and checks what lands on the object
// lists. The tests share the enterWith step but look at different things: the whole census against
// a table of conditional rows, the fields of each StageGate, and the starting state of the piano
// keyboard and key screen. The table's conditions read Stage7SAVE through the helper here, so the
// expected census is worked out only after a scenario has been entered. The two later tests write
// their scenarios in place and gather fields into flat integer vectors, so one comparison covers
// values, order and count.
bool stage7Is(int byte, char value) { return Stage7SAVE[byte] == value; }

const std::vector<Row>& stage7Rows()
{
    // Some bytes decide more than one row. Byte 3 at 1 lets the first KeyDisk stand, while at 0 it
    // calls for the first EffectArrowSign, unless byte 4 is 0 and the lift is there instead. Byte
    // 16 plays the same double part for the second KeyDisk and arrow sign, with byte 14 for that
    // lift. So with bytes 1 and 3 at 0 and bytes 4 and 5 at 1, the opening speaker has neither
    // KeyPlace nor KeyDisk, but the arrow sign is expected.
    static const std::vector<Row> rows = {
        // The opening speaker: its button and prop, then the key place while it has still to talk
        // with the power off, or the bridge's steps once it stands.
        {"PlayButton", "EffectList"},
        {"ControlSpeaker_ST7", "EffectList"},
        {"KeyPlace", "EffectList", 1, [] { return stage7Is(5, 1) && stage7Is(1, 1); }},
        {"KeyDisk", "ItemList", 1, [] { return stage7Is(5, 1) && !stage7Is(1, 1) && stage7Is(3, 1); }},
        {"Piano_WAY", "EffectList", 6, [] { return stage7Is(5, 0) && stage7Is(2, 0); }},
        {"Speaker_OPEN", "EffectList"},
        {"StageGate", "EffectList", 2},
        {"Key2", "EnemyList", 3},
        {"Enter", "EnemyList", 2},
        {"Backobj", "EffectList", 5},
        {"Elevator2", "EffectList", 4},
        {"Elevator3", "EffectList", 1, [] { return stage7Is(17, 0); }},
        {"Elevator2", "EffectList", 1, [] { return stage7Is(4, 0); }},
        {"Backobj", "EffectList", 1, [] { return stage7Is(4, 0); }},
        {"EffectArrowSign", "EffectList", 1, [] { return !stage7Is(4, 0) && stage7Is(3, 0); }},
        {"Key2", "EnemyList", 5},
        {"Enter", "EnemyList", 1},
        {"Backobj", "EffectList", 2},
        {"PlayButton", "EffectList"},
        {"ControlSpeaker_ST7", "EffectList"},
        {"PlayButton", "EffectList"},
        {"ControlSpeaker_ST7", "EffectList"},
        {"Stage2Switch", "EffectList", 3, [] { return stage7Is(5, 1); }},
        {"Power_Switch", "EffectList", 1, [] { return stage7Is(5, 1); }},
        {"Monitor", "EnemyList", 7},
        {"Enter", "EnemyList", 1},
        {"ItemMine1", "ItemList", 15},
        {"Backobj", "EffectList", 2},
        {"PlayButton", "EffectList"},
        {"ControlPianoKeyboard", "EffectList"},
        {"Piano", "EnemyList", 2, [] { return stage7Is(6, 0); }},
        {"Elevator2", "EffectList", 2, [] { return stage7Is(6, 0); }},
        {"ItemEnergy3", "ItemList", 1, [] { return stage7Is(7, 1); }},
        {"Backobj", "EffectList"},
        {"ItemRocketPunch", "ItemList", 1, [] { return stage7Is(8, 1); }},
        {"ItemSpeedGlove1", "ItemList", 1, [] { return stage7Is(9, 1); }},
        {"ItemPowerGlove1", "ItemList", 1, [] { return stage7Is(10, 1); }},
        {"Enter", "EnemyList", 4},
        {"Key2", "EnemyList", 2},
        {"ItemTimeWatch1", "ItemList"},
        {"Backobj", "EffectList", 2},
        {"Elevator2", "EffectList", 1, [] { return stage7Is(14, 0); }},
        {"Backobj", "EffectList", 1, [] { return stage7Is(14, 0); }},
        {"EffectArrowSign", "EffectList", 1, [] { return !stage7Is(14, 0) && stage7Is(16, 0); }},
        {"Backobj", "EffectList", 4},
        {"Elevator2", "EffectList", 3},
        {"Enter", "EnemyList", 2},
        {"Monitor", "EnemyList", 1},
        {"Key2", "EnemyList", 1},
        {"Monitor", "EnemyList", 1},
        {"Key2", "EnemyList", 1},
        {"ItemBonus", "ItemList", 1, [] { return stage7Is(13, 1); }},
        {"ItemEnergy2", "ItemList", 1, [] { return stage7Is(12, 1); }},
        {"PlayButton", "EffectList"},
        {"ControlSpeaker_ST7", "EffectList"},
        {"PlayButton", "EffectList"},
        {"ControlSpeaker_ST7", "EffectList"},
        {"PlayButton", "EffectList"},
        {"ControlSpeaker_ST7", "EffectList"},
        {"Speaker_PASSWD", "EffectList"},
        {"Backobj", "EffectList", 3},
        {"KeyZero", "EffectList"},
        {"KeyButton", "EffectList", 13},
        {"ControlKeyScreen", "EffectList"},
        {"Enter", "EnemyList", 1},
        {"Key2", "EnemyList", 2},
        {"PlayButton", "EffectList"},
        {"ControlSpeaker_ST7", "EffectList"},
        {"KeyPlace", "EffectList", 1, [] { return stage7Is(15, 1); }},
        {"KeyDisk", "ItemList", 1, [] { return !stage7Is(15, 1) && stage7Is(16, 1); }},
        {"Speaker_KEY", "EffectList"},
        {"ControlSpeaker_ST7", "EffectList"},
        {"Enter", "EnemyList", 2},
        {"Piano", "EnemyList", 4},
        {"Monitor", "EnemyList", 2},
        {"Backobj", "EffectList", 2},
        {"ControlSpeaker_ST7", "EffectList", 2},
        {"Piano", "EnemyList", 2},
        {"Enter", "EnemyList", 2},
        {"Key2", "EnemyList", 3},
        {"Backobj", "EffectList", 3},
        {"SunkBlock2", "EffectList", 3},
        {"Elevator2", "EffectList", 3},
        {"Backobj", "EffectList", 8},
        {"Elevator2", "EffectList", 3},
        {"ItemEnergy1", "ItemList"},
        {"Monitor", "EnemyList", 2},
        {"Piano", "EnemyList"},
        {"Control1Stage7", "ControlList", 1, [] { return stage7Is(18, 1); }},
        {"Control2Stage7", "ControlList"},
        {"Backobj", "EffectList", 8},
        {"ItemRocketPunch", "ItemList", 1, [] { return stage7Is(19, 1); }},
        {"ItemSpeedGlove1", "ItemList", 1, [] { return stage7Is(20, 1); }},
        {"ItemPowerGlove1", "ItemList", 1, [] { return stage7Is(21, 1); }},
    };
    return rows;
}

// Clearing a byte can remove objects or add them. An item's row needs its byte at 1, so 0 takes it
// away, but the conditional lifts, the two Piano and the six Piano_WAY need zeros to appear. Byte
// 5 at 0 removes the switches, and the Piano_WAY steps come only when byte 2 is 0 as well. The
// first three scenarios set no bytes and no row reads the start point, so they share one set of
// expected rows.
const Scenario kStage7[] = {
    {"new game: puzzles unsolved, bridges up", 7, 0, {}},
    {"from stage 6", 7, 3, {}},
    {"from the save zone", 7, 2, {}},
    {"first bridge: the lift", 7, 0, {{4, 0}}},
    {"first bridge: the arrows", 7, 0, {{3, 0}}},
    {"first bridge: the lift before the arrows", 7, 0, {{3, 0}, {4, 0}}},
    {"second bridge: the lift", 7, 0, {{14, 0}}},
    {"second bridge: the arrows", 7, 0, {{16, 0}}},
    {"second bridge: the lift before the arrows", 7, 0, {{14, 0}, {16, 0}}},
    {"piano puzzle solved", 7, 0, {{6, 0}}},
    {"keypad solved", 7, 0, {{17, 0}}},
    {"power on", 7, 0, {{5, 0}}},
    {"power on, bridge built", 7, 0, {{5, 0}, {2, 0}}},
    {"arrival seen", 7, 0, {{18, 0}}},
    {"opening speaker heard, its key lying", 7, 0, {{1, 0}}},
    {"opening speaker heard, its key taken", 7, 0, {{1, 0}, {3, 0}}},
    {"key speaker heard, its key lying", 7, 0, {{15, 0}}},
    {"key speaker heard, its key taken", 7, 0, {{15, 0}, {16, 0}}},
    {"items taken", 7, 0, {{7, 0}, {8, 0}, {9, 0}, {10, 0}, {12, 0}, {13, 0}, {19, 0}, {20, 0}, {21, 0}}},
};

TEST_F(Placement, EachStage7ScenarioBuildsItsRowsInOrderOnTheirLists)
{
    for (const Scenario& s : kStage7) {
        SCOPED_TRACE(s.name);
        enterWith(s);
        EXPECT_EQ(census::live(), census::expected(stage7Rows()));
        // EXPECT lets the loop go on after a mismatch, so one run can report several failing
        // scenarios, each named by the trace.
        EXPECT_EQ(misHanded(stage7Rows()), std::vector<std::string>{});
    }
}

TEST_F(Placement, Stage7sGatesLeadToStage3AndStage6AndLetTheHeroesOutOfTheOneTheyCameThrough)
{
    struct Case {
        const char* name;
        char startPoint;
        std::vector<int> gates;  // each gate's style, target and entry
    };
    // Only the first and fourth numbers, the two DoorState values, differ between the cases. State
    // 6 belongs to the first gate for start point 0 and to the second for 3, while start point 2
    // leaves both at 1. Targets and entries must stay the same whichever way the hero came.
    for (const Case& c : {Case{"from stage 3", 0, {6, 6, 4, 1, 10, 0}}, Case{"from stage 6", 3, {1, 6, 4, 6, 10, 0}},
                          Case{"from the save zone", 2, {1, 6, 4, 1, 10, 0}}}) {
        SCOPED_TRACE(c.name);
        enterWith({"", 7, c.startPoint, {}});
        std::vector<int> gates;
        for (StageGate* g : census::membersOf<StageGate>(EffectList)) {
            // Compares addresses, not values: each gate must point at the first byte of this
            // stage's flags.
            EXPECT_EQ(g->Save, &Stage7SAVE[0]);
            gates.insert(gates.end(), {g->DoorState, g->Target, g->Entry});
        }
        EXPECT_EQ(gates, c.gates);
    }
}

TEST_F(Placement, Stage7sPuzzlesStartAsTheirBytesLeftThem)
{
    struct Case {
        const char* name;
        char piano, keypad;  // bytes 6 and 17: 0 once solved
        // solved is the reverse of the piano byte, so byte 6 at 0 expects 1. For the screen, byte
        // 17 at 1 expects SCREEN_INPUT and at 0 SCREEN_ACCEPTED.
        char solved, screen;
    };
    for (const Case& c : {Case{"both unsolved", 1, 1, 0, ControlKeyScreen::SCREEN_INPUT},
                          Case{"piano solved", 0, 1, 1, ControlKeyScreen::SCREEN_INPUT},
                          Case{"keypad solved", 1, 0, 0, ControlKeyScreen::SCREEN_ACCEPTED}}) {
        SCOPED_TRACE(c.name);
        // Both bytes are passed in each case, even when they are 1, so no case leans on the new
        // game values.
        enterWith({"", 7, 0, {{6, c.piano}, {17, c.keypad}}});
        std::vector<int> found;
        // EffectList holds objects of many classes; a cast that does not fit gives null and the
        // object is passed over. The letters mark which controller the number after them came
        // from.
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next) {
            if (auto* keyboard = dynamic_cast<ControlPianoKeyboard*>(e))
                found.insert(found.end(), {'P', keyboard->Solved});
            if (auto* screen = dynamic_cast<ControlKeyScreen*>(e))
                found.insert(found.end(), {'K', screen->State});
        }
        // The keyboard is expected first because its row stands ahead of the key screen's on the
        // same list. With byte 6 at 0 and byte 17 at 1 the vector is 'P', 1, 'K', SCREEN_INPUT; a
        // missing or doubled controller would change its length.
        EXPECT_EQ(found, std::vector<int>({'P', c.solved, 'K', c.screen}));
    }
}

}  // namespace

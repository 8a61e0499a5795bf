// Stage 4 built from its flag bytes and StartPoint: the census against its row table, with the
// cave gate, the rocks and the special key by their bytes, and the talk scene and the last wave
// each ending the placement.
#include <gtest/gtest.h>

#include <vector>

#include "tests/stages/placement/placement_fixture.h"
#include "world/stage_state.h"
#include "objects/terrain/gates.h"

namespace {

using census::Row;
using placementtest::Placement;
using placementtest::Scenario;

// Takes the byte's value at the call and matches it exactly, so !stage4Is(n, 1) also covers values
// other than 0.
bool stage4Is(int byte, char value) { return Stage4SAVE[byte] == value; }
// The last step of the chain on bytes 12 and 13, named because three rows share it. Byte 12 at 1
// gives HighQuality and Control8Stage4; 12 at 0 with 13 at 1 a Statue and Control9Stage4; both at
// 0 the Trans1, Stander1 and Motor.
bool bothScenesOver() { return stage4Is(12, 0) && stage4Is(13, 0); }

// Several bytes swap one group for another. Byte 5 at 1 means three Stage2Switch and
// Control5Stage4, otherwise two more SunkBlocks. Byte 9 at 0 means three Bananas, otherwise a
// Statue and Control6Stage4; byte 10 does the same with two Bananas and Control7Stage4. Both sides
// of such a pair must change together, or a scenario expects both groups or neither.
const std::vector<Row>& stage4Rows()
{
    // One condition asks StartPoint and not a save byte: ControlCaveStage4 is expected only at
    // StartPoint 3. It too is read at the call, so the static table still serves every entry.
    static const std::vector<Row> rows = {
        {"Mist", "EffectList", 6},
        {"ControlMist", "ControlList"},
        {"Gcpu", "EnemyList"},
        {"Control1Stage4", "ControlList"},
        {"Control2Stage4", "ControlList"},
        {"StageGate", "EffectList"},
        {"Trans1", "EnemyList", 2},
        {"Stander1", "EnemyList"},
        {"Backobj", "EffectList", 4},
        {"Control3Stage4", "ControlList", 1, [] { return stage4Is(1, 1); }},
        {"TelephoneCard", "ItemList", 1, [] { return !stage4Is(1, 1) && stage4Is(2, 1); }},
        {"HintDenser", "BackList"},
        {"SunkBlock", "EffectList"},
        {"Backobj", "EffectList", 2},
        {"Stander1", "EnemyList"},
        {"Trans1", "EnemyList", 3},
        {"Stander1", "EnemyList", 1, [] { return stage4Is(3, 1); }},
        {"Statue", "EffectList", 1, [] { return stage4Is(3, 1); }},
        {"Control10Stage4", "ControlList", 1, [] { return stage4Is(3, 1); }},
        {"Stander1", "EnemyList", 1, [] { return !stage4Is(3, 1); }},
        {"ItemGod", "ItemList"},
        {"SunkBlock", "EffectList", 2},
        {"Backobj", "EffectList", 2},
        {"Stander1", "EnemyList", 2},
        {"Trans1", "EnemyList", 2},
        {"ItemEnergy3", "ItemList"},
        {"Backobj", "EffectList"},
        {"SunkBlock", "EffectList", 3},
        {"Stander1", "EnemyList", 4},
        {"Trans1", "EnemyList"},
        {"Stage2Switch", "EffectList", 3, [] { return stage4Is(5, 1); }},
        {"Control5Stage4", "ControlList", 1, [] { return stage4Is(5, 1); }},
        {"SunkBlock", "EffectList", 2, [] { return !stage4Is(5, 1); }},
        {"Backobj", "EffectList", 10},
        {"Trans1", "EnemyList"},
        {"Stander1", "EnemyList"},
        {"BigRock", "BackList", 1, [] { return !stage4Is(7, 0); }},
        {"SpecialKey", "ItemList", 1, [] { return stage4Is(7, 0) && stage4Is(8, 1); }},
        {"Rock", "BackList", 1, [] { return !stage4Is(6, 0); }},
        {"Control4Stage4", "ControlList"},
        {"Backobj", "EffectList", 12},
        {"Banana", "Enemy2List", 3, [] { return stage4Is(9, 0); }},
        {"Statue", "EffectList", 1, [] { return !stage4Is(9, 0); }},
        {"Control6Stage4", "ControlList", 1, [] { return !stage4Is(9, 0); }},
        {"Banana", "Enemy2List", 2, [] { return stage4Is(10, 0); }},
        {"Statue", "EffectList", 1, [] { return !stage4Is(10, 0); }},
        {"Control7Stage4", "ControlList", 1, [] { return !stage4Is(10, 0); }},
        {"Backobj", "EffectList", 16},
        {"CaveGate", "EffectList"},
        {"EffectBackFrame", "EffectList", 1, [] { return !stage4Is(11, 1); }},
        {"ControlCaveStage4", "ControlList", 1, [] { return StartPoint == 3; }},
        {"Backobj", "EffectList", 4},
        {"HighQuality", "EnemyList", 1, [] { return stage4Is(12, 1); }},
        {"Control8Stage4", "EffectList", 1, [] { return stage4Is(12, 1); }},
        {"Statue", "EffectList", 1, [] { return !stage4Is(12, 1) && stage4Is(13, 1); }},
        {"Control9Stage4", "ControlList", 1, [] { return !stage4Is(12, 1) && stage4Is(13, 1); }},
        {"Trans1", "EnemyList", 1, bothScenesOver},
        {"Stander1", "EnemyList", 1, bothScenesOver},
        {"Motor", "EnemyList", 1, bothScenesOver},
    };
    return rows;
}

// The rocks need two bytes: {7, 0} trades the BigRock for the SpecialKey and {6, 0} removes the
// Rock, and only {8, 0} on top takes the key away. The entry at StartPoint 3 is the one that
// brings in ControlCaveStage4.
const Scenario kStage4[] = {
    {"new game", 4, 0, {}},
    {"from the save zone", 4, 2, {}},
    {"back from boss 3", 4, 3, {{11, 0}}},
    {"card script over", 4, 0, {{1, 0}}},
    {"card taken", 4, 0, {{1, 0}, {2, 0}}},
    {"wave 10 over", 4, 0, {{3, 0}}},
    {"rocks broken", 4, 0, {{6, 0}, {7, 0}}},
    {"rocks broken, special key taken", 4, 0, {{6, 0}, {7, 0}, {8, 0}}},
    {"talk scene over", 4, 0, {{12, 0}}},
    {"talk scene and last wave over", 4, 0, {{12, 0}, {13, 0}}},
    {"first banana wave to come", 4, 0, {{9, 0}}},
    {"both banana waves to come", 4, 0, {{9, 0}, {10, 0}}},
    {"ring solved", 4, 0, {{5, 0}}},
    {"everything over", 4, 0, {{1, 0}, {2, 0}, {3, 0}, {5, 0}, {9, 0}, {10, 0}, {12, 0}, {13, 0}}},
};

// A mismatch is reported under the scenario's name and the loop goes on, so one run shows every
// scenario that is off.
TEST_F(Placement, EachStage4ScenarioBuildsItsRowsInOrderOnTheirLists)
{
    for (const Scenario& s : kStage4) {
        SCOPED_TRACE(s.name);
        enterWith(s);
        EXPECT_EQ(census::live(), census::expected(stage4Rows()));
        EXPECT_EQ(misHanded(stage4Rows()), std::vector<std::string>{});
    }
}

TEST_F(Placement, Stage4sCaveGateLocksForGoodOnceTheHeroesHaveGoneIn)
{
    // The value is what byte 11 holds, not a yes or no: 1 is the heroes not yet gone in and
    // expects state 1, 0 is the cave already entered and expects state 0.
    for (char entered : {1, 0}) {
        // Cast to int so that the trace shows a digit and not a control character.
        SCOPED_TRACE(static_cast<int>(entered));
        enterWith({"", 4, 0, {{11, entered}}});
        const std::vector<CaveGate*> caves = census::membersOf<CaveGate>(EffectList);
        // back() on an empty vector is undefined, so the test has to end here if the stage placed
        // no cave gate.
        ASSERT_FALSE(caves.empty());
        CaveGate* cave = caves.back();
        // Locked is state 0; shut and waiting for the heroes is 1.
        EXPECT_EQ(cave->DoorState, entered == 1 ? 1 : 0);
    }
}

}  // namespace

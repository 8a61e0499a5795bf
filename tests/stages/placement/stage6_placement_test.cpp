// Stage 6 built from its flag bytes and StartPoint: the census against its row table, and the
// twenty slotted walking bombs.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/bolts/nut1.h"
#include "enemies/walk_bomb/walk_bomb.h"
#include "scripts/stage6/snow_weather.h"
#include "tests/stages/placement/placement_fixture.h"
#include "world/stage_state.h"

namespace {

using census::Row;
using placementtest::Placement;
using placementtest::Scenario;

// Checks that entering stage 6 builds just the objects its saved flag bytes call for. Each test
// goes in through enterWith with a scenario and then looks at the global object lists. The census
// test compares those lists with a row table whose conditions read Stage6SAVE through the helper
// here, so the expected side must be worked out after the stage has been entered. The other two
// tests use the new game scenario and read fields of single objects.
bool stage6Is(int byte, char value) { return Stage6SAVE[byte] == value; }

// The row table is given this string's c_str() pointer, so the string has to live as long as the
// table does; at namespace scope it will.
const std::string kControlNut1 = census::className(typeid(ControlNut1));

const std::vector<Row>& stage6Rows()
{
    // Built once, on the first call, yet good for every scenario: the conditions are lambdas
    // without captures that read the flag bytes when called, not when the table is made. With byte
    // 14 at 0, the SnowBomb1 row, the seven Snow and Stage6Control3 drop out together.
    static const std::vector<Row> rows = {
        {"ControlSpecialOpenDoor", "EffectList"},
        {"Backobj", "EffectList", 20},
        {"StageGate", "EffectList"},
        {"Snow_StepPrints_Control", "ControlList", 2},
        {"Snow_Control", "ControlList"},
        {kControlNut1.c_str(), "ControlList", 2},
        {"BigRock", "BackList", 1, [] { return stage6Is(1, 1); }},
        {"BigRock", "BackList", 1, [] { return stage6Is(2, 1); }},
        {"BigRock", "BackList", 1, [] { return stage6Is(3, 1); }},
        {"BigRock", "BackList", 1, [] { return stage6Is(4, 1); }},
        {"ItemRocketPunch", "ItemList", 1, [] { return stage6Is(5, 1); }},
        {"WalkBomb", "EnemyList", 2},
        {"Nut1", "EnemyList"},
        {"WalkBomb", "EnemyList"},
        {"Nut1", "EnemyList", 2},
        {"WalkBomb", "EnemyList"},
        {"Nut1", "EnemyList", 4},
        {"ItemGod", "ItemList"},
        {"WalkBomb", "EnemyList", 3},
        {"Stage6Control1", "ControlList", 1, [] { return stage6Is(6, 1); }},
        {"Stage6Control6", "ControlList"},
        {"Stage6Control2", "ControlList"},
        {"BigRock", "BackList", 1, [] { return stage6Is(7, 1); }},
        {"BigRock", "BackList", 1, [] { return stage6Is(8, 1); }},
        {"BigRock", "BackList", 1, [] { return stage6Is(9, 1); }},
        {"BigRock", "BackList", 1, [] { return stage6Is(10, 1); }},
        {"BigRock", "BackList", 1, [] { return stage6Is(11, 1); }},
        {"WalkBomb", "EnemyList", 20},
        {"Mouse", "EnemyList"},
        {"Snow_Punch", "BackList"},
        {"ControlEvent6_SnowBomb1", "EffectList", 1, [] { return stage6Is(14, 1); }},
        {"Snow", "EnemyList", 7, [] { return stage6Is(14, 1); }},
        {"Stage6Control3", "ControlList", 1, [] { return stage6Is(14, 1); }},
        {"BigRock", "BackList", 1, [] { return stage6Is(12, 1); }},
        {"BigRock", "BackList", 1, [] { return stage6Is(13, 1); }},
        {"Stage6Control4", "ControlList"},
        {"Mouse", "EnemyList", 3},
        {"ItemDrink", "ItemList"},
        {"Mouse", "EnemyList"},
        {"Snow", "EnemyList", 4},
        {"ItemBomb", "ItemList", 1, [] { return stage6Is(15, 1); }},
        {"Stage6Control5", "ControlList", 1, [] { return stage6Is(16, 1); }},
        {"Snow_Punch", "BackList", 3},
        {"ControlEvent6_SnowBomb2", "EffectList", 1, [] { return stage6Is(17, 1) || stage6Is(18, 1) || stage6Is(19, 1); }},
        {"Mouse", "EnemyList", 3},
        {"Backobj", "EffectList", 2},
        {"Snow", "EnemyList", 3},
        {"ControlWarp_Ruzidozi", "ControlList", 1, [] { return stage6Is(23, 1); }},
        {"ItemEnergy3", "ItemList", 1, [] { return stage6Is(20, 1); }},
        {"Snow", "EnemyList", 2},
        {"WalkBomb", "EnemyList", 9},
    };
    return rows;
}

// An entry holds a name, the stage, the start point and pairs of byte and value. The SnowBomb2 row
// joins bytes 17, 18 and 19 with an or: clearing 18 alone keeps it while 17 or 19 is still 1, and
// clearing all three removes it. No condition reads byte 22 or the start point, so neither changes
// the expected rows.
const Scenario kStage6[] = {
    {"new game", 6, 0, {}},
    {"from the save zone", 6, 2, {}},
    {"rocks broken", 6, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}}},
    {"items taken", 6, 0, {{5, 0}, {15, 0}, {20, 0}}},
    {"first bomb gone off, one pile of the second passage finished", 6, 0, {{14, 0}, {18, 0}}},
    {"both bombs gone off", 6, 0, {{14, 0}, {17, 0}, {18, 0}, {19, 0}}},
    {"treasure found, bonus taken, room visited, boss 4 beaten", 6, 3, {{6, 0}, {16, 0}, {22, 0}, {23, 0}}},
};

TEST_F(Placement, EachStage6ScenarioBuildsItsRowsInOrderOnTheirLists)
{
    for (const Scenario& s : kStage6) {
        SCOPED_TRACE(s.name);
        enterWith(s);
        EXPECT_EQ(census::live(), census::expected(stage6Rows()));
        EXPECT_EQ(misHanded(stage6Rows()), std::vector<std::string>{});
    }
}

TEST_F(Placement, Stage6sTwentySlottedBombsTakeSlots2To21AndCloseInFiveWaysInTurn)
{
    enterWith(kStage6[0]);
    std::vector<std::vector<int>> slotted;
    // The class alone does not pick these bombs out, since the table's WalkBomb rows add up to 36
    // (2 + 1 + 1 + 3 + 20 + 9); the spot they share does.
    for (auto* e = EnemyList.head; e != nullptr; e = e->next)
        if (auto* b = dynamic_cast<WalkBomb*>(e); b != nullptr && b->X == 1208 && b->Y == 1664)
            slotted.push_back({b->InfoSlot, b->Approach, b->MayDrop});
    // Fatal on a mismatch, because the loop below indexes slotted[0] to slotted[19] unchecked.
    ASSERT_EQ(slotted.size(), 20u);
    // List order must match slot order. Slot 2 gives approach 0, slot 6 gives 4, slot 7 starts
    // again at 0 and slot 21 ends on 4.
    for (int s = 2; s <= 21; ++s)
        EXPECT_EQ(slotted[s - 2], std::vector<int>({s, (s - 2) % 5, 1}));
}

TEST_F(Placement, Stage6sFootprintControllersServeHeroes1And2)
{
    enterWith(kStage6[0]);
    std::vector<int> heroes;
    for (auto* c = ControlList.head; c != nullptr; c = c->next)
        if (auto* prints = dynamic_cast<Snow_StepPrints_Control*>(c)) heroes.push_back(prints->HeroNumber);
    // Comparing whole vectors checks the number of controllers and their order in ControlList too.
    EXPECT_EQ(heroes, std::vector<int>({1, 2}));
}

}  // namespace

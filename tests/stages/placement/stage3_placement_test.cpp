// Stage 3 built from its flag bytes and StartPoint: the census against its row table, and the
// gate to boss 2 and stage 7 by the two bosses' bytes and the way in.
#include <gtest/gtest.h>

#include <vector>

#include "tests/stages/placement/placement_fixture.h"
#include "world/stage_state.h"
#include "objects/terrain/gates.h"

namespace {

using census::Row;
using placementtest::Placement;
using placementtest::Scenario;

// Looks at Stage3SAVE at the time of the call, which is why the conditions below may only be asked
// after the scenario's bytes are in place.
bool stage3Is(int byte, char value) { return Stage3SAVE[byte] == value; }

// Two event chains run through the rows. In the first, byte 8 still set gives ControlEvent3_1 with
// its bolts; 8 = 0 gives ControlEvent3_2; 8 and 9 at 0 a KeyDisk; 8, 9 and 10 at 0 an arrow sign.
// E3_CONDENSER stays through the first two steps and goes only when 8 and 9 are both 0. In the
// second, byte 11 still set gives ControlEvent3OpenDoor, 11 = 0 the ControlEvent3_3 group, 12 = 0
// a KeyDisk, and 13 = 0 the other arrow sign while byte 15 is 1.
const std::vector<Row>& stage3Rows()
{
    static const std::vector<Row> rows = {
        {"EffectRainServer", "EffectList", 1, [] { return stage3Is(12, 0); }},
        {"StageGate", "EffectList"},
        {"ExpIronPost", "BackList", 1, [] { return stage3Is(5, 1); }},
        {"ItemBonus", "ItemList", 1, [] { return stage3Is(1, 1); }},
        {"ItemMine1", "ItemList", 1, [] { return stage3Is(3, 1); }},
        {"ItemBomb", "ItemList", 1, [] { return stage3Is(2, 1); }},
        {"ItemPowerGlove1", "ItemList", 1, [] { return stage3Is(4, 1); }},
        {"Bolt1", "EnemyList", 2},
        {"ControlSummonBoltCommander", "ControlList", 2},
        {"Nut1", "EnemyList"},
        {"ConveyArrow2_St3", "EffectList", 3},
        {"Backobj", "EffectList", 4},
        {"BackCircle", "EffectList", 2},
        {"ConveyArrow1_St3", "EffectList", 5},
        {"Bolt1", "EnemyList"},
        {"ControlSummonBoltCommander", "ControlList"},
        {"Nut1", "EnemyList", 2},
        {"Motor", "EnemyList"},
        {"Backobj", "EffectList", 5},
        {"Trans1", "EnemyList", 2},
        {"BackCircle", "EffectList", 2},
        {"StageGate", "EffectList"},
        {"EffectBackFrame", "EffectList", 2, [] { return stage3Is(6, 1); }},
        {"Backobj", "EffectList", 2},
        {"Bolt1", "EnemyList"},
        {"ControlSummonBoltCommander", "ControlList"},
        {"Nut1", "EnemyList", 2},
        {"ControlEvent3_1", "EffectList", 1, [] { return !stage3Is(8, 0); }},
        {"Bolt1", "EnemyList", 2, [] { return !stage3Is(8, 0); }},
        {"ControlSummonBoltCommander", "ControlList", 2, [] { return !stage3Is(8, 0); }},
        {"E3_CONDENSER", "EnemyList", 1, [] { return !stage3Is(8, 0) || !stage3Is(9, 0); }},
        {"ControlEvent3_2", "EffectList", 1, [] { return stage3Is(8, 0) && !stage3Is(9, 0); }},
        {"KeyDisk", "ItemList", 1, [] { return stage3Is(8, 0) && stage3Is(9, 0) && !stage3Is(10, 0); }},
        // The sign after the first chain keeps a byte of its own.
        {"EffectArrowSign", "EffectList", 1, [] { return stage3Is(8, 0) && stage3Is(9, 0) && stage3Is(10, 0); }, 14},
        {"Nut1", "EnemyList", 2},
        {"Backobj", "EffectList", 3},
        {"ControlEvent3_3", "EffectList", 1, [] { return stage3Is(11, 0) && !stage3Is(12, 0); }},
        {"E3_CAP", "EnemyList", 1, [] { return stage3Is(11, 0) && !stage3Is(12, 0); }},
        {"E3_BOLT", "EnemyList", 1, [] { return stage3Is(11, 0) && !stage3Is(12, 0); }},
        {"E3_DISK", "EnemyList", 1, [] { return stage3Is(11, 0) && !stage3Is(12, 0); }},
        {"KeyDisk", "ItemList", 1, [] { return stage3Is(12, 0) && !stage3Is(13, 0); }},
        {"ControlEvent3OpenDoor", "EffectList", 1, [] { return !stage3Is(11, 0); }},
        {"ConveyArrow3_St3", "EffectList", 9},
        {"ConveyArrow4_St3", "EffectList", 2},
        {"ConveyArrow5_St3", "EffectList", 2},
        {"BackCircle", "EffectList", 6},
        {"Backobj", "EffectList"},
        {"Bolt1", "EnemyList"},
        {"ControlSummonBoltCommander", "ControlList"},
        {"Nut1", "EnemyList", 2},
        {"Motor", "EnemyList"},
        {"EffectArrowSign", "EffectList", 1, [] { return stage3Is(15, 1) && stage3Is(13, 0); }},
        {"StageGate", "EffectList"},
        {"Bolt1", "EnemyList", 2},
        {"ControlSummonBoltCommander", "ControlList", 2},
        {"Motor", "EnemyList"},
        {"Nut1", "EnemyList"},
        {"Backobj", "EffectList", 33},
        {"Control1Stage3", "ControlList"},
    };
    return rows;
}

// The entries clear the bytes of each chain cumulatively, as play would: {8, 0}, then {9, 0} with
// it, then {10, 0}. Leaving out an earlier byte would test another step, for example {9, 0} alone
// still expects ControlEvent3_1, because byte 8 is asked first.
const Scenario kStage3[] = {
    {"new game", 3, 0, {}},
    {"back from stage 4", 3, 1, {{15, 0}}},
    {"back from stage 7", 3, 4, {{6, 0}, {7, 0}}},
    {"boss 3 beaten", 3, 0, {{6, 0}}},
    {"items taken, post broken", 3, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
    {"event 3_1 over", 3, 0, {{8, 0}}},
    {"event 3_2 over", 3, 0, {{8, 0}, {9, 0}}},
    {"key 62 taken", 3, 0, {{8, 0}, {9, 0}, {10, 0}}},
    {"event stage over", 3, 3, {{11, 0}}},
    {"event 3_3 over", 3, 3, {{11, 0}, {12, 0}}},
    {"key 63 taken", 3, 0, {{11, 0}, {12, 0}, {13, 0}}},
};

TEST_F(Placement, EachStage3ScenarioBuildsItsRowsInOrderOnTheirLists)
{
    for (const Scenario& s : kStage3) {
        SCOPED_TRACE(s.name);
        // Has to run before the two checks, whose table conditions read the bytes this call sets.
        enterWith(s);
        EXPECT_EQ(census::live(), census::expected(stage3Rows()));
        EXPECT_EQ(misHanded(stage3Rows()), std::vector<std::string>{});
    }
}

// Byte 6 is boss 3's and byte 7 boss 2's, with 1 for a boss still standing. Byte 6 decides first,
// and byte 7 counts only once it is 0.
TEST_F(Placement, Stage3sBossGateShutsUntilBoss3ThenLeadsToBoss2ThenToStage7)
{
    struct Case {
        const char* name;
        char startPoint, boss3, boss2;
        char style, target;
    };
    // While byte 6 is 1 the gate has style 0 and target 12 whatever byte 7 holds. With 6 = 0 the
    // style is 1, and the target is 9 for byte 7 = 1 and 12 for 0. StartPoint 4 turns the style to
    // 6. Target 12 thus appears both shut and open, so the target alone would not tell them apart.
    for (const Case& c : {Case{"boss 3 stands", 0, 1, 1, 0, 12}, Case{"boss 3 stands, boss 2 beaten", 0, 1, 0, 0, 12},
                          Case{"boss 2 stands", 0, 0, 1, 1, 9}, Case{"both beaten", 0, 0, 0, 1, 12},
                          Case{"from stage 7", 4, 0, 0, 6, 12}}) {
        SCOPED_TRACE(c.name);
        enterWith({"", 3, c.startPoint, {{6, c.boss3}, {7, c.boss2}}});
        StageGate* gate = nullptr;
        // The stage has several StageGates, so the right one is known by the address of its save
        // byte and not by its place on the list.
        for (StageGate* g : census::membersOf<StageGate>(EffectList))
            if (g->Save == &Stage3SAVE[6])
                gate = g;
        // The search leaves null when no gate carries byte 6, and the next line would read through
        // it.
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(std::vector<int>({gate->DoorState, gate->Target}), std::vector<int>({c.style, c.target}));
    }
}

}  // namespace

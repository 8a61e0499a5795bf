// Stages 0 and 1 built from their flag bytes, StartPoint and MultiScroll: the census of the lists
// against the stages' row tables, the floor cells the placement raises, the arrival gates, every
// stage's gates (way on, way in, lock), the same stage from the same bytes, and level rows on
// walkable floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "enemies/motors/condens.h"
#include "engine/system/run_settings.h"
#include "engine/maps/zmap.h"
#include "tests/stages/placement/census.h"
#include "tests/stages/placement/placement_fixture.h"
#include "scripts/kit/event_characters.h"
#include "stages/object_placement.h"
#include "stages/placement/level_data.h"
#include "play/stage_services.h"
#include "world/stage_state.h"
#include "objects/terrain/gates.h"

namespace {

using census::Row;
using placementtest::Placement;
using placementtest::Scenario;
using placementtest::positions;

// Stages 0 and 1 share Stage1SAVE, so both row tables test it here. The byte is read when a guard
// is called, not when the table is made, so one static table serves all scenarios. Byte 14 also
// takes the values 2 and 3, which is why is(b, 1) and !is(b, 0) are different guards.
bool is(int byte, char value) { return Stage1SAVE[byte] == value; }

// A respawner's class as the census names it.
const std::string kControlCondens = census::className(typeid(ControlCondens));

// Stage 0 in its rows' order; a guard names the bytes the row is built under.
const std::vector<Row>& stage0Rows()
{
    // Only the order among rows of the same list counts, because expected() collects each list
    // separately, and neighbours of one class merge into one run. With byte 26 at 0 the EffectList
    // rows of 6, 6 and 2 Backobj become Backobj*14; at 1 they give Backobj*6 ControlEvent1
    // Backobj*2. Row keeps a bare char pointer, so a class name must outlive the table, as
    // kControlCondens does.
    static const std::vector<Row> rows = {
        {"Effect_READY", "EffectList"},
        {"ControlEvent4", "EffectList", 1, [] { return is(21, 1); }},
        {"ExpCondenser", "BackList"},
        {"Disc1", "EnemyList", 2},
        {"ItemEnergy2", "ItemList", 1, [] { return is(24, 1); }},
        {"Disc1", "EnemyList"},
        {"Control3Stage1", "ControlList"},
        {"Trans1", "EnemyList"},
        {"Stander1", "EnemyList", 3},
        {"Control4Stage1", "ControlList"},
        {"ConveyerController", "EffectList", 2},
        {"Backobj", "EffectList", 6},
        {"ControlEvent1", "EffectList", 1, [] { return is(26, 1); }},
        {"HighQuality", "EnemyList", 1, [] { return !is(26, 0); }},
        {"Backobj", "EffectList", 6, [] { return is(26, 0); }},
        {"Trans1", "EnemyList", 2},
        {"Stander1", "EnemyList"},
        {"Backobj", "EffectList", 2},
        {"StageGate", "EffectList"},
        {"ControlEvent3", "EffectList", 1, [] { return is(28, 1); }},
        {"Condens", "EnemyList", 2, [] { return is(28, 1) && is(29, 0); }},
        {kControlCondens.c_str(), "ControlList", 2, [] { return !is(28, 1); }},
        {"ExpCondenser", "BackList"},
        {"Backobj", "EffectList", 7},
        {"ItemGod", "ItemList", 1, [] { return is(37, 1); }},
        {"ItemBonus", "ItemList", 1, [] { return is(39, 1); }},
        {"Trash1", "EffectList", 30, [] { return MultiScroll != 0; }},
    };
    return rows;
}

const std::vector<Row>& stage1Rows()
{
    // Each key place steps through three bytes: 1, 0 and 2 for the first, 17, 16 and 9 for the
    // second. Byte 1 at 1 builds KeyPlace and its control; after that, byte 0 at 1 builds KeyDisk;
    // with both cleared, byte 2 at 1 builds the arrow sign. The Elevator and its Backobj look at
    // byte 2 alone and need it at 0. The two Tracer1 rows on byte 13 exclude each other, so
    // EnemyList gets the same pair either way.
    static const std::vector<Row> rows = {
        {"Effect_READY", "EffectList"},
        {"ItemTimeWatch1", "ItemList"},
        {"StageGate", "EffectList"},
        {"KeyPlace", "EffectList", 1, [] { return is(1, 1); }},
        {"ControlKey1Stage1", "ControlList", 1, [] { return is(1, 1); }},
        {"KeyDisk", "ItemList", 1, [] { return !is(1, 1) && is(0, 1); }},
        {"EffectArrowSign", "EffectList", 1, [] { return !is(1, 1) && !is(0, 1) && is(2, 1); }},
        {"Elevator", "EffectList", 1, [] { return is(2, 0); }},
        {"ControlDisc1", "ControlList"},
        {"Backobj", "EffectList", 1, [] { return is(2, 0); }},
        {"Trans1", "EnemyList"},
        {"Control1Stage1", "ControlList"},
        {"Disc1", "EnemyList"},
        {"Control6Stage1", "ControlList"},
        {"Stander1", "EnemyList", 3},
        {"ItemPowerGlove1", "ItemList", 1, [] { return is(5, 1); }},
        {"Backobj", "EffectList", 12},
        {"Disc1", "EnemyList", 3},
        {"Tracer1", "EnemyList"},
        {"Stander1", "EnemyList"},
        {"Trans1", "EnemyList"},
        {"ItemDrink", "ItemList"},
        {"Backobj", "EffectList", 18},
        {"StageGate", "EffectList"},
        {"HintMan", "BackList"},
        {"Stander1", "EnemyList"},
        {"Tracer1", "EnemyList"},
        {"ConveyerController", "EffectList"},
        {"Condens", "EnemyList", 3},
        {"Elevator", "EffectList", 1, [] { return is(9, 0); }},
        {"Backobj", "EffectList", 1, [] { return is(9, 0); }},
        {"ItemBonus", "ItemList", 1, [] { return is(11, 1); }},
        {"KeyOldman", "ItemList", 1, [] { return is(10, 1); }},
        {"Backobj", "EffectList"},
        {"Tracer1", "EnemyList", 2, [] { return is(13, 1); }},
        {"Control2Stage1", "ControlList", 1, [] { return is(13, 1); }},
        {"ControlEvent2", "EffectList", 1, [] { return is(13, 1); }},
        {"Tracer1", "EnemyList", 2, [] { return !is(13, 1); }},
        {"Jail", "EffectList"},
        {"OldMan", "EffectList", 1, [] { return !is(14, 0); }},
        {"SpecialKey", "ItemList", 1, [] { return is(14, 0) && is(15, 1); }},
        {"ConveyerController", "EffectList"},
        {"KeyPlace", "EffectList", 1, [] { return is(17, 1); }},
        {"DigitalNum", "EffectList", 1, [] { return is(17, 1); }},
        {"ControlKey2Stage1", "ControlList", 1, [] { return is(17, 1); }},
        {"KeyDisk", "ItemList", 1, [] { return !is(17, 1) && is(16, 1); }},
        {"EffectArrowSign", "EffectList", 1, [] { return !is(17, 1) && !is(16, 1) && is(9, 1); }},
        {"ItemEnergy3", "ItemList"},
        {"ItemMine1", "ItemList", 1, [] { return is(19, 1); }},
        {"ItemJumpShoes", "ItemList"},
        {"Chip1", "Enemy2List", 2},
        {"Trans1", "EnemyList"},
        {"Backobj", "EffectList", 6},
        {"ItemPowerGlove1", "ItemList", 1, [] { return is(30, 1); }},
        {"ItemSpeedGlove1", "ItemList", 1, [] { return is(31, 1); }},
        {"ItemPowerGlove1", "ItemList", 1, [] { return is(32, 1); }},
        {"ItemRocketPunch", "ItemList", 1, [] { return is(33, 1); }},
        {"ItemBomb", "ItemList", 1, [] { return is(34, 1); }},
        {"ItemBomb", "ItemList", 1, [] { return is(36, 1); }},
        {"Trash1", "EffectList", 37, [] { return MultiScroll != 0; }},
    };
    return rows;
}

// The fields are name, stage, StartPoint, the bytes that differ from 1, and an optional
// MultiScroll, whose 0 takes away the Trash1 row. No guard reads StartPoint, so the entries that
// vary it also check that the way in leaves the census unchanged.
const Scenario kScenarios[] = {
    {"stage 0, new game", 0, 0, {}},
    {"stage 0, back from stage 1", 0, 1, {{28, 0}}},
    {"stage 0, from the save zone", 0, 2, {{28, 0}}},
    {"stage 0, opening event over", 0, 0, {{26, 0}}},
    {"stage 0, island over, items taken", 0, 0, {{21, 0}, {24, 0}, {27, 0}, {37, 0}, {39, 0}}},
    {"stage 0, flat back", 0, 0, {}, 0},
    {"stage 0, capacitor talk seen", 0, 0, {{29, 0}}},
    {"stage 1, new game", 1, 0, {}},
    {"stage 1, back from stage 2", 1, 1, {}},
    {"stage 1, from the save zone", 1, 2, {}},
    {"stage 1, first key script over", 1, 0, {{1, 0}}},
    {"stage 1, first key taken", 1, 0, {{1, 0}, {0, 0}}},
    {"stage 1, first lift up", 1, 0, {{1, 0}, {0, 0}, {2, 0}}},
    {"stage 1, second key script over", 1, 0, {{17, 0}}},
    {"stage 1, second key script over and key taken", 1, 0, {{17, 0}, {16, 0}}},
    {"stage 1, second lift up", 1, 0, {{17, 0}, {16, 0}, {9, 0}}},
    {"stage 1, items taken", 1, 0, {{5, 0}, {10, 0}, {11, 0}, {19, 0}, {30, 0}, {31, 0}, {32, 0}, {33, 0}, {34, 0}, {36, 0}}},
    {"stage 1, jail key used", 1, 0, {{10, 0}, {14, 2}}},
    {"stage 1, jail opened", 1, 0, {{10, 0}, {14, 3}}},
    {"stage 1, jail scene over", 1, 0, {{10, 0}, {14, 0}}},
    {"stage 1, jail scene over, special key taken", 1, 0, {{10, 0}, {14, 0}, {15, 0}}},
    {"stage 1, flat back", 1, 0, {}, 0},
    {"stage 1, tracer wave over", 1, 0, {{13, 0}}},
};

// A stage other than 0 gets stage 1's rows, so only scenarios of these two stages may be looked up
// here.
const std::vector<Row>& rowsOf(int stage) { return stage == 0 ? stage0Rows() : stage1Rows(); }

int first(int column, int row) { return zCell(column, row)->Height1; }
int second(int column, int row) { return zCell(column, row)->Height2; }

TEST_F(Placement, EachScenarioBuildsItsStagesRowsInOrderOnTheirLists)
{
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        enterWith(s);
        // Both sides are worked out after enterWith, since the guards read the flag bytes and
        // MultiScroll it has just set.
        EXPECT_EQ(census::live(), census::expected(rowsOf(s.stage)));
        // The census compares classes only. This checks that an item, sign or breakable also
        // points at a flag byte its row's guard depends on, which guardBytes finds by flipping one
        // byte at a time and putting it back.
        EXPECT_EQ(misHanded(rowsOf(s.stage)), std::vector<std::string>{});
    }
}

TEST_F(Placement, TheSameBytesBuildTheSameStageAgain)
{
    // The first two are taken from kScenarios by index, so an entry inserted ahead of them changes
    // what is built here.
    for (const Scenario& s : {kScenarios[0], kScenarios[6], Scenario{"stage 2, new game", 2, 0, {}},
                              Scenario{"stage 3, new game", 3, 0, {}},
                              Scenario{"stage 4, new game", 4, 0, {}},
                              Scenario{"stage 6, new game", 6, 0, {}},
                              Scenario{"stage 7, new game", 7, 0, {}}}) {
        SCOPED_TRACE(s.name);
        enterWith(s);
        // The snapshot holds copies of class, X and Y, because the next enterWith deletes the
        // objects. It takes in the EffectItem and EffectItemPang objects that the census skips,
        // and leaves out ControlList.
        const auto first = positions();
        enterWith(s);
        EXPECT_EQ(positions(), first);
    }
}

TEST_F(Placement, TheWaysInThroughAGateBuildItInItsArrivalState)
{
    // Each way in whose camera start hands the heroes to a gate's walk-out.
    const Scenario ways[] = {
        {"stage 0 from stage 1", 0, 1, {{28, 0}}},
        {"stage 1 from stage 0", 1, 0, {}},
        {"stage 1 from stage 2", 1, 1, {}},
        {"stage 2 from stage 1", 2, 0, {}},
        {"stage 2 from stage 3", 2, 1, {}},
        {"stage 3 from stage 2", 3, 0, {}},
        {"stage 3 from stage 4", 3, 1, {{15, 0}}},
        {"stage 3 from stage 7", 3, 4, {{6, 0}, {7, 0}}},
        {"stage 4 from stage 3", 4, 0, {}},
        {"stage 6 from stage 7", 6, 0, {}},
        {"stage 7 from stage 3", 7, 0, {}},
        {"stage 7 from stage 6", 7, 3, {}},
    };
    for (const Scenario& s : ways) {
        SCOPED_TRACE(s.name);
        enterWith(s);
        // Zero would mean the gate was built merely open or shut; two, that another gate took the
        // arrival state as well.
        EXPECT_EQ(census::arrivalGates().size(), 1u);
    }
}

TEST_F(Placement, EveryGateLeadsOnByItsWayInAndStaysLockedBehindItsByte)
{
    // A gate: where it stands, where it leads (NextStage, StartPoint), the way in it lets the
    // heroes out of, and the byte that keeps it locked. The cave to boss 3 keeps no target or entry
    // of its own; it is locked once its byte is 0.
    struct Gate {
        int x, y;
        int target, entry, arrival;   // arrival -1: no way in through it
        // An index into the stage's flag array; -1 marks a gate without a lock, which the pass
        // with shut locks skips.
        int lock = -1;
        bool cave = false;
    };
    struct StageGates {
        int stage;
        std::vector<char> waysIn;                  // every StartPoint the stage is entered by
        std::vector<std::pair<int, char>> open;   // bytes with every lock open and every target settled
        std::vector<std::pair<int, char>> locked; // bytes with every lock shut
        std::vector<Gate> gates;
    };
    // Stage 0's gate reads: at (3014, 928), Target 3, Entry 0, arrival by StartPoint 1, lock byte
    // 28. Bytes start at 1, which locks a StageGate, so `locked` stays empty and `open` clears
    // byte 28. The cave of stage 4 runs the other way: it is open at 1, and `locked` clears byte
    // 11.
    const StageGates stages[] = {
        {0, {0, 1}, {{28, 0}}, {}, {{3014, 928, 3, 0, 1, 28}}},
        {1, {0, 1, 2}, {}, {}, {{30, 1104, 2, 1, 0}, {62, 720, 4, 0, 1}}},
        {2, {0, 1, 2}, {{41, 0}}, {}, {{102, 1344, 3, 1, 0}, {726, 904, 6, 0, 1}}},
        {3, {0, 1, 2, 3, 4}, {{6, 0}, {7, 0}, {15, 0}}, {},
         {{70, 1072, 4, 1, 0}, {1094, 904, 12, 0, 4, 6}, {2398, 864, 7, 0, 1, 15}}},
        {4, {0, 2, 3}, {}, {{11, 0}}, {{54, 2336, 6, 1, 0}, {744, 864, 8, 0, -1, 11, true}}},
        {6, {0, 1, 2, 3}, {}, {}, {{1606, 1712, 12, 3, 0}}},
        {7, {0, 2, 3}, {}, {}, {{998, 1096, 6, 4, 0}, {446, 1160, 10, 0, 3}}},
    };
    // The gate `g` as the stage entered by `way` has built it, its lock shut or open.
    const auto check = [](const Gate& g, int stage, int way, bool locked) {
        SCOPED_TRACE("gate at " + std::to_string(g.x) + ", " + std::to_string(g.y));
        // A cave is found by its class instead of its place, so the position, target and entry in
        // its row go unread.
        if (g.cave) {
            const auto caves = census::membersOf<CaveGate>(EffectList);
            ASSERT_EQ(caves.size(), 1u);
            EXPECT_EQ(caves[0]->DoorState, locked ? 0 : 1);
            return;
        }
        StageGate* gate = nullptr;
        for (StageGate* s : census::membersOf<StageGate>(EffectList))
            if (s->X == g.x && s->Y == g.y)
                gate = s;
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->Target, g.target);
        EXPECT_EQ(gate->Entry, g.entry);
        // Locked wins over arrival. Stage 0's gate is 6 when entered by 1, 1 when entered by 0,
        // and 0 while byte 28 is still 1.
        EXPECT_EQ(gate->DoorState, locked ? 0 : way == g.arrival ? 6 : 1);
        if (locked) {
            // A shut gate must hold the address of its own lock byte, in stage 0 Stage1SAVE + 28.
            EXPECT_EQ(gate->Save, placementtest::flagsOf(stage) + g.lock);
        }
    };
    for (const StageGates& s : stages) {
        // The cave is not counted among the StageGates, so stage 4 expects one although it has two
        // rows. Comparing the count also catches a gate the table does not list.
        const int stageGates = static_cast<int>(
            std::count_if(s.gates.begin(), s.gates.end(), [](const Gate& g) { return !g.cave; }));
        for (char way : s.waysIn) {
            SCOPED_TRACE("stage " + std::to_string(s.stage) + " entered by " + std::to_string(way));
            enterWith({"", s.stage, way, s.open});
            EXPECT_EQ(static_cast<int>(census::membersOf<StageGate>(EffectList).size()), stageGates);
            for (const Gate& g : s.gates)
                check(g, s.stage, way, false);
        }
        SCOPED_TRACE("stage " + std::to_string(s.stage) + " with its locks shut");
        // The way in makes no difference to the expected state here, because check tests `locked`
        // before arrival.
        enterWith({"", s.stage, 0, s.locked});
        for (const Gate& g : s.gates)
            if (g.lock >= 0)
                check(g, s.stage, 0, true);
    }
}

TEST_F(Placement, OpenedPlacesRaiseTheirFloorCells)
{
    enterWith({"stage 0, opening event over", 0, 0, {{26, 0}}});
    // Two rows of eight columns make 16 cells, each with height 339 and the 0x8000 bit set.
    for (int row = 136; row <= 137; ++row)
        for (int column = 346; column <= 353; ++column)
            EXPECT_EQ(first(column, row), 0x8000 + 339) << column << ", " << row;
    // Column 345 borders the raised block on the left, so this catches a raise that starts too
    // early.
    EXPECT_NE(first(345, 136), 0x8000 + 339);

    enterWith({"stage 1, first lift up", 1, 0, {{1, 0}, {0, 0}, {2, 0}}});
    // 404 is 0x194, so both cells carry the same number: the left one plain in Height2, the right
    // one in Height1 with 0x8000 added, which makes 0x8194.
    EXPECT_EQ(second(62, 135), 404);
    EXPECT_EQ(first(63, 135), 0x8194);
}

TEST_F(Placement, LevelRowsStandOnWalkableFloor)
{
    const std::pair<int, std::span<const LevelRow>> stages[] = {
        {0, Stage0LevelRows}, {1, Stage1LevelRows}, {2, Stage2LevelRows}, {3, Stage3LevelRows}, {4, Stage4LevelRows},
        {6, Stage6LevelRows}, {7, Stage7LevelRows}};
    for (auto [stage, rows] : stages) {
        SCOPED_TRACE(stage);
        // The floor lookups below take only a position, so the stage entered must be the one whose
        // rows are tested.
        enterWith({"", stage, 0, {}});
        LevelData level(rows);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LevelSpot at = level.spotOf(i);
            const unsigned short h = getZHeight(at.x, at.y);
            EXPECT_TRUE(at.x > 0 && at.x < X_ZTile * 8 && at.y > 0 && at.y < Y_ZTile * 8) << i;
            // getZHeight reports a pit or a place off the map through its return value, so both
            // have to be ruled out before the height means floor.
            EXPECT_TRUE(h != ZHeightPit && h != ZHeightOffMap) << i;
            // Capacitors stand on their home cells.
            if (rows[i].cls == LevelClass::Condens) {
                EXPECT_EQ(getAttrWarp(at.x, at.y), 32) << i;
            }
        }
    }
}

TEST_F(Placement, TheJailGoesByItsByteAndIsReachedThroughItsPointerUntilTheStageIsLeft)
{
    struct Case {
        char jailByte;
        char state;
        int bodyRow, count;
        bool oldMan;
    };
    // Bytes 1 and 2 give the same jail, state 1 at row 773. Bytes 3 and 0 both give state 3 at row
    // 713 with count 100, and only 0 leaves out the old man, in line with the guard !is(14, 0) of
    // his row.
    for (const Case& c : {Case{1, 1, 773, 0, true}, Case{2, 1, 773, 0, true}, Case{3, 3, 713, 100, true},
                          Case{0, 3, 713, 100, false}}) {
        SCOPED_TRACE(static_cast<int>(c.jailByte));
        enterWith({"", 1, 0, {{14, c.jailByte}}});
        // The lines below read through JailPTR, so a null pointer has to end the test here.
        ASSERT_NE(JailPTR, nullptr);
        EXPECT_EQ(std::vector<int>({JailPTR->CurState, JailPTR->BodyRow, JailPTR->StateCount}),
                  std::vector<int>({c.state, c.bodyRow, c.count}));
        EXPECT_EQ(OldManPTR != nullptr, c.oldMan);
        if (OldManPTR != nullptr) {
            EXPECT_EQ(std::vector<int>({OldManPTR->X, OldManPTR->Y, OldManPTR->DrawRow, OldManPTR->CurState}),
                      std::vector<int>({871, 600, 820, 7}));
        }
    }
    // Both pointers are reachable from outside the lists, so leaving the stage has to reset them
    // along with deleting the objects.
    deleteStage();
    // enterWith deletes the previous stage while this is true; clearing it keeps a later call from
    // deleting the same stage twice.
    entered_ = false;
    EXPECT_EQ(JailPTR, nullptr);
    EXPECT_EQ(OldManPTR, nullptr);
}

}  // namespace

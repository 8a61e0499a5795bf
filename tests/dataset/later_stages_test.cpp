// Headless, on the data set the build writes: every way into stages 4, 6 and 7, the stage-3
// event stage, the special room and the boss stages, with one hero and with two. The heroes come
// in on floor inside the first view and take their stand without losing a life; the gates stand
// on the floor their drawing rows imply; nothing placed is lost in its first 100 frames; every
// way out of stages 2, 3, 4, 6 and 7 and, on stages 2 and 7, every step of their ways is reached
// from each way in, stage 2's keys open where its way comes and its lifts carry a hero on; the
// arrival scene of stage 7 meets a hero walking onto its entrance; and boss 4 finds firm ground
// wherever he reappears.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bosses/boss2/boss2_stage.h"
#include "bosses/boss3/boss3_stage.h"
#include "bosses/boss4/boss4_stage.h"
#include "bosses/boss5/boss5_stage.h"
#include "bosses/boss_modules.h"
#include "engine/input/keyboard.h"
#include "scripts/special_room/special_room.h"
#include "scripts/stage3_event/event_stage.h"
#include "stages/placement/level_data.h"
#include "stages/stage_modules.h"
#include "tests/fixtures/dataset/stages/dataset_stage7.h"
#include "tests/stages/placement/playable.h"

namespace {

using playable::WayIn;

constexpr WayIn kWaysIn[] = {
    {"Stage4FromStage3", loadStage4, 0},      {"Stage4ByWarp", loadStage4, 2},
    {"Stage4FromBoss3", loadStage4, 3},       {"Stage6FromStage7", loadStage6, 0},
    {"Stage6FromBoss4", loadStage6, 1, &Stage6SAVE[23]}, {"Stage6ByWarp", loadStage6, 2},
    {"Stage6FromSpecialRoom", loadStage6, 3}, {"Stage7FromStage3", loadStage7, 0},
    {"Stage7ByWarp", loadStage7, 2},          {"Stage7FromStage6", loadStage7, 3},
    {"Stage3Event", loadStage3Event, 0},      {"SpecialRoom", loadStageSpecial_Event, 0},
    {"Boss1", loadBoss1Stage, 0},             {"Boss2", loadBoss2Stage, 0},
    {"Boss3", loadBoss3Stage, 0},             {"Boss4", loadBoss4Stage, 0},
};

struct Case {
    WayIn way;
    bool cpu, fan;
};

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const WayIn& w : kWaysIn)
        for (auto [cpu, fan] : {std::pair{true, false}, {true, true}})
            out.push_back({w, cpu, fan});
    return out;
}

class WayIntoStage : public stagetest::StageTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        boot();
        stagetest::buildHeroes(GetParam().cpu, GetParam().fan);
        initCurStateFuncPTR();
        playable::comeInBy(GetParam().way);
    }
};

TEST_P(WayIntoStage, HeroesStandInTheFirstViewSoonWithEveryLifeAndEveryPlacedThing)
{
    const int lives = playable::livesLeft();
    int stoodAt = -1;
    std::vector<std::string> gatesOff, lost, last, offFloor;
    playable::Placed placed;
    playable::playFrames(GetParam().way.load, 300, [&](int frame) {
        if (frame == 0) {
            offFloor = playable::heroesOffFloorOrView();
            return;
        }
        if (frame == 1) {
            gatesOff = playable::gatesOffTheirFloor();
            placed = playable::placedNow();
        }
        if (frame == 100)
            lost = playable::lostSince(placed);
        bool all = true;
        last.clear();
        for (Player* h : playable::liveHeroes()) {
            all = all && playable::standsInView(*h);
            last.push_back(playable::describe(*h));
        }
        if (all && stoodAt < 0)
            stoodAt = frame;
    });
    EXPECT_TRUE(offFloor.empty()) << ::testing::PrintToString(offFloor);
    EXPECT_GE(stoodAt, 1) << ::testing::PrintToString(last);
    EXPECT_EQ(playable::livesLeft(), lives);
    EXPECT_TRUE(gatesOff.empty()) << ::testing::PrintToString(gatesOff);
    EXPECT_TRUE(lost.empty()) << ::testing::PrintToString(lost);
}

INSTANTIATE_TEST_SUITE_P(DataSet, WayIntoStage, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.way.name) + (info.param.fan ? "TwoHeroes" : "OneHero");
                         });

// From each way in, on foot and by the lifts to each way out: the gates' fronts, stage 4's cave
// door, stage 6's special door and warp platform, stage 7's shaft; and on stages 2 and 7 to the
// places their ways go through, step by step: the flag bytes of the steps already taken are
// cleared before the stage loads, and the places the next steps open are not reached before them.
struct Walk {
    WayIn way;
    std::vector<std::pair<int, int>> exits;
    std::vector<char*> stepsTaken = {};
    std::vector<std::pair<int, int>> notYet = {};
    bool noDeadEnds = false;  // from every place the way in reaches, each way out is reached again
};

// A failing row names its way, not its bytes.
void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.way.name; }

using Places = std::vector<std::pair<int, int>>;
// Stage 7: the gates' fronts; where the opening speaker's button puts a hero, its key disk and the
// ledge under key 64's lift, and the points in front of two message-less speakers' buttons; the
// power switches; the points in front of the piano's play button, the password and key speakers'
// buttons, two more message-less ones, and the keypad's floor before its keys (a hero hops onto
// the keys, which stand 8 over it); the arrival scene's marks and the shaft.
const Places kSt7Gates = {{470, 1172}, {1022, 1108}};
const Places kSt7Opening = {{1264, 1108}, {1196, 1080}, {300, 1080}, {160, 1124}, {686, 1108}};
const Places kSt7Switches = {{129, 945}, {169, 945}, {209, 945}};
const Places kSt7Puzzles = {{1160, 996}, {752, 852}, {936, 788}, {640, 964}, {904, 852}, {1330, 804}};
const Places kSt7Entrance = {{1738, 898}, {1718, 876}, {1656, 940}};
// East of the entrance: the hall beyond the sinking blocks, and the terrace both lift stairs climb to.
const Places kSt7EastOfEntrance = {{2300, 950}, {1900, 830}, {2240, 830}};
// The loft at the top of key 65's lift.
constexpr std::pair<int, int> kSt7Key65Loft = {720, 928};

Places joined(std::initializer_list<Places> parts)
{
    Places all;
    for (const Places& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Stage 2: the gates' fronts; the boy's marks and his cell door, the sinking platform, the bridge's
// deck, the switches and where key 60 drops, where key 59 drops and where it is used; then what
// the first lift opens: the upper hall (key 61), the gauntlet's marks, the lock of key 60; and
// what the second lift opens, the landing before the exit gate.
const Places kSt2FirstGate = {{126, 1358}}, kSt2ExitGate = {{760, 914}};
const Places kSt2BeforeTheLifts = {{1503, 1340}, {1474, 1324}, {1570, 1300}, {1330, 1316}, {1100, 1124},
                                   {940, 932},   {1124, 957},  {1965, 860},  {1072, 1000}};
const Places kSt2FirstLift = {{947, 1010}, {628, 958}, {708, 958}, {40, 900}};
const std::vector<char*> kSt2BothKeys = {&Stage2SAVE[35], &Stage2SAVE[39]};
// Stage 3: the first, the last and the middle gate's fronts, and where key disk 62 lies.
const Places kSt3Gates = {{94, 1090}, {2422, 884}, {1118, 924}, {1467, 865}};

const Walk kWalks[] = {
    {{"Stage2FromStage1", loadStage2, 0}, joined({kSt2FirstGate, kSt2BeforeTheLifts}), {},
     joined({kSt2FirstLift, kSt2ExitGate})},
    {{"Stage2ByWarp", loadStage2, 2}, joined({kSt2FirstGate, kSt2BeforeTheLifts}), {}, kSt2ExitGate},
    // Key 59 used: its lift leads on to the gauntlet and the lock of key 60.
    {{"Stage2WithKey59", loadStage2, 0}, joined({kSt2FirstGate, kSt2FirstLift}), {&Stage2SAVE[35]}, kSt2ExitGate},
    // Key 60 used too: its lift leads on to the landing and the exit gate; and a hero who drops off
    // any floor walks back onto the way.
    {{"Stage2WithBothKeys", loadStage2, 0}, joined({kSt2FirstGate, kSt2ExitGate}), kSt2BothKeys, {}, true},
    {{"Stage2ByWarpWithBothKeys", loadStage2, 2}, joined({kSt2FirstGate, kSt2ExitGate}), kSt2BothKeys, {}, true},
    {{"Stage2FromStage3", loadStage2, 1, &Stage2SAVE[41]}, joined({kSt2FirstGate, kSt2ExitGate})},
    {{"Stage2FromStage3WithBothKeys", loadStage2, 1, &Stage2SAVE[41]}, joined({kSt2FirstGate, kSt2ExitGate}),
     kSt2BothKeys, {}, true},
    {{"Stage3FromStage2", loadStage3, 0}, kSt3Gates},
    {{"Stage3ByWarp", loadStage3, 2}, kSt3Gates},
    {{"Stage3FromStage4", loadStage3, 1, &Stage3SAVE[15]}, kSt3Gates},
    {{"Stage3FromEventStage", loadStage3, 3, &Stage3SAVE[11]}, kSt3Gates},
    {{"Stage3FromStage7", loadStage3, 4, &Stage3SAVE[6]}, kSt3Gates, {&Stage3SAVE[7]}},
    {{"Stage4FromStage3", loadStage4, 0}, {{760, 876}}},
    {{"Stage4ByWarp", loadStage4, 2}, {{760, 876}, {78, 2348}}},
    {{"Stage4FromBoss3", loadStage4, 3}, {{78, 2348}}},
    {{"Stage6FromStage7", loadStage6, 0}, {{300, 1568}, {610, 1155}}},
    {{"Stage6FromBoss4", loadStage6, 1, &Stage6SAVE[23]}, {{1630, 1724}, {300, 1568}}},
    {{"Stage6ByWarp", loadStage6, 2}, {{1630, 1724}, {300, 1568}, {610, 1155}}},
    {{"Stage6FromSpecialRoom", loadStage6, 3}, {{1630, 1724}, {610, 1155}}},
    {{"Stage7FromStage3", loadStage7, 0}, joined({kSt7Gates, kSt7Opening}), {}, joined({kSt7Switches, kSt7Entrance})},
    {{"Stage7ByWarp", loadStage7, 2}, joined({kSt7Gates, kSt7Opening}), {}, joined({kSt7Switches, kSt7Entrance})},
    {{"Stage7FromStage6", loadStage7, 3}, joined({kSt7Gates, kSt7Opening}), {}, joined({kSt7Switches, kSt7Entrance})},
    // Key 64 used: its lift takes the heroes up to the switches and on to the puzzles.
    {{"Stage7WithKey64", loadStage7, 0}, joined({kSt7Gates, kSt7Switches, kSt7Puzzles}), {&Stage7SAVE[4]},
     joined({kSt7Entrance, kSt7EastOfEntrance, {kSt7Key65Loft}})},
    // The keypad solved: its big lift is a second way up from the ledge to the switches.
    {{"Stage7KeypadSolved", loadStage7, 0}, joined({kSt7Gates, kSt7Switches}), {&Stage7SAVE[17]}, kSt7Entrance},
    // Key 65 used: its lift takes the heroes from the piano pad up to the loft over the piano.
    {{"Stage7WithKey65", loadStage7, 0}, joined({kSt7Puzzles, {kSt7Key65Loft}}), {&Stage7SAVE[4], &Stage7SAVE[14]}},
    // The power on and the note bridge built: over it to the entrance and the shaft, and back.
    {{"Stage7OverTheNoteBridge", loadStage7, 3}, joined({kSt7Gates, kSt7Switches, kSt7Entrance, kSt7EastOfEntrance}),
     {&Stage7SAVE[4], &Stage7SAVE[5], &Stage7SAVE[2]}},
};

class WayThroughStage : public stagetest::StageTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(WayThroughStage, EveryWayOutIsReachedOnFootFromTheWayIn)
{
    boot();
    stagetest::buildHeroes(true, false);
    initCurStateFuncPTR();
    playable::comeInBy(GetParam().way);
    for (char* step : GetParam().stepsTaken)
        *step = 0;
    stagetest::loadAndInit(GetParam().way.load);
    const std::vector<bool> walkable = playable::walkableFrom(PlayerCPUPTR->X, PlayerCPUPTR->Y);
    for (auto [x, y] : GetParam().exits)
        EXPECT_TRUE(playable::reaches(walkable, x, y)) << "from (" << PlayerCPUPTR->X << ", " << PlayerCPUPTR->Y
                                                           << ") to (" << x << ", " << y << ")";
    for (auto [x, y] : GetParam().notYet)
        EXPECT_FALSE(playable::reaches(walkable, x, y)) << "from (" << PlayerCPUPTR->X << ", " << PlayerCPUPTR->Y
                                                            << ") already to (" << x << ", " << y << ")";
    if (!GetParam().noDeadEnds)
        return;
    for (auto [x, y] : GetParam().exits) {
        const std::vector<bool> back = playable::walkableFrom(x, y, true);
        std::vector<std::string> stuck;
        for (size_t i = 0; i < walkable.size(); ++i)
            if (walkable[i] && !back[i] && stuck.size() < 5)
                stuck.push_back(std::to_string(i % X_ZTile * 8) + ", " + std::to_string(i / X_ZTile * 8));
        EXPECT_TRUE(stuck.empty()) << "no way on to (" << x << ", " << y << ") from " << ::testing::PrintToString(stuck);
    }
}

INSTANTIATE_TEST_SUITE_P(DataSet, WayThroughStage, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.way.name); });

// Stage 2's keys open where its way uses them: key 59 in the hall below the first lift, key 60 at
// the saw corridor's west end, key 61 before the boy's cell door (each cell's warp code is the
// key's code less 53), and each of those places is reached before its key is needed.
struct Lock {
    int key, x, y;
    std::vector<char*> stepsTaken;
};
void PrintTo(const Lock& lock, std::ostream* out) { *out << "key " << lock.key; }

class Stage2Lock : public stagetest::StageTest, public ::testing::WithParamInterface<Lock> {};

TEST_P(Stage2Lock, TakesItsKeyWhereTheWayReachesBeforeIt)
{
    boot();
    stagetest::buildHeroes(true, false);
    initCurStateFuncPTR();
    StartPoint = 0;
    for (char* step : GetParam().stepsTaken)
        *step = 0;
    stagetest::loadAndInit(loadStage2);
    const auto [key, x, y, steps] = GetParam();
    EXPECT_EQ(static_cast<unsigned char>(getAttrWarp(x, y)), key - 53);
    EXPECT_TRUE(playable::reaches(playable::walkableFrom(PlayerCPUPTR->X, PlayerCPUPTR->Y), x, y));
}

INSTANTIATE_TEST_SUITE_P(DataSet, Stage2Lock,
                         ::testing::Values(Lock{59, 1072, 1000, {}}, Lock{60, 40, 900, {&Stage2SAVE[35]}},
                                           Lock{61, 1570, 1300, {}}),
                         [](const ::testing::TestParamInfo<Lock>& info) { return "Key" + std::to_string(info.param.key); });

// Stage 2's lifts carry a hero as the way says: from the hall, walking left onto the first lift
// once it is down, it rides up and steps off into the upper hall; from the saw corridor's east end
// it rides the second right and comes down onto the landing (both keys used, the gauntlet won).
struct LiftRide {
    const char* name;
    int x, y, liftX;
    const uint8_t* key;  // the player's key, as the key set chosen maps it
    int arriveX0, arriveX1, floor;
};
void PrintTo(const LiftRide& ride, std::ostream* out) { *out << ride.name; }

class Stage2LiftRide : public stagetest::StageFixture, public ::testing::WithParamInterface<LiftRide> {};

TEST_P(Stage2LiftRide, HoldingTheWayOnCarriesTheHeroOntoTheFloorBeyond)
{
    const LiftRide& ride = GetParam();
    boot();
    stagetest::buildHeroes(true, false);
    initCurStateFuncPTR();
    initKey1PType1();
    StartPoint = 2;  // set down by the warp: no walk to a gate's mark follows
    Stage2SAVE[35] = Stage2SAVE[39] = Stage2SAVE[40] = 0;
    bool walking = false, arrived = false;
    std::string last;
    playable::playFrames(loadStage2, 600, [&](int frame) {
        Player& h = *PlayerCPUPTR;
        if (frame == 0) {
            EnemyList.delList();
            Enemy2List.delList();
            ItemList.delList();
            h.initPosition(ride.x, ride.y);
            ViewX = h.X - 160;
            ViewY = h.Y + BaseHeight - h.Z - 120;
            return;
        }
        // The player waits beside the lift and walks on as it comes down, to meet it at the bottom.
        if (!walking)
            for (Elevator* lift : census::membersOf<Elevator>(EffectList))
                if (lift->X == ride.liftX && lift->step < 0 && lift->height - lift->heightA <= 12) {
                    walking = true;
                    press(*ride.key);
                }
        EnemyList.delList();
        if (!arrived && h.X >= ride.arriveX0 && h.X < ride.arriveX1 && h.InAir == 0 && h.Z == ride.floor) {
            arrived = true;
            NextStage = 30;
        }
        last = playable::describe(h);
    });
    release(*ride.key);
    EXPECT_TRUE(arrived) << last;
}

INSTANTIATE_TEST_SUITE_P(DataSet, Stage2LiftRide,
                         ::testing::Values(LiftRide{"FirstLift", 1076, 1028, 1008, &P1LeftKey, 900, 1000, 740},
                                           LiftRide{"SecondLift", 596, 908, 616, &P1RightKey, 690, 800, 740}),
                         [](const ::testing::TestParamInfo<LiftRide>& info) { return std::string(info.param.name); });

// A hero walking west along the apron and north onto the entrance brings the view to where the
// arrival scene begins, and the scene walks the hero to its mark.
class Stage7Way : public stagetest::StageFixture {};

TEST_F(Stage7Way, AHeroWalkingOntoTheEntranceMeetsTheArrivalScene)
{
    boot();
    stagetest::buildHeroes(true, false);
    initCurStateFuncPTR();
    initKey1PType1();
    StartPoint = 3;
    bool west = true, marked = false;
    std::string last;
    playable::playFrames(loadStage7, 400, [&](int frame) {
        Player& h = *PlayerCPUPTR;
        if (frame == 0) {
            // On the apron, east of the view the scene waits for; the stage's own enemies and
            // mines leave, so that nothing but the scene stops the walk.
            EnemyList.delList();
            Enemy2List.delList();
            ItemList.delList();
            h.initPosition(1840, 1000);
            ViewX = h.X - 160;
            ViewY = h.Y + BaseHeight - h.Z - 120;
            return;
        }
        if (frame == 1)
            press(P1LeftKey);
        if (west && h.X <= 1760) {
            west = false;
            release(P1LeftKey);
            press(P1UpKey);
        }
        // On the entrance the player lets go; the scene takes over from there.
        if (!west && h.Y <= 940)
            release(P1UpKey);
        if (h.X == 1738 && h.Y == 898 && !marked) {
            marked = true;
            NextStage = 30;
        }
        last = playable::describe(h) + " view (" + std::to_string(ViewX) + ", " + std::to_string(ViewY) + ")";
    });
    release(P1UpKey);
    release(P1LeftKey);
    EXPECT_TRUE(marked) << last;
}

// Key disks 64 and 65 are used on cells that carry their codes, each on the way before its key
// is needed: key 64's on the ledge from the start, key 65's on the piano pad once key 64's lift
// has taken the heroes up.
TEST_F(Stage7Way, EachKeyDisksLockCellsLieOnTheWayBeforeItsLift)
{
    boot();
    stagetest::buildHeroes(true, false);
    initCurStateFuncPTR();
    StartPoint = 0;
    Stage7SAVE[4] = 0;
    stagetest::loadAndInit(loadStage7);
    const std::vector<bool> walkable = playable::walkableFrom(PlayerCPUPTR->X, PlayerCPUPTR->Y);
    for (const fixtures::Stage7Lock& lock : fixtures::DatasetSt7Locks) {
        const int x = (lock.cells.x0 + lock.cells.x1) / 2, y = (lock.cells.y0 + lock.cells.y1) / 2;
        EXPECT_EQ(getAttrWarp(x, y), lock.key - 53) << "key " << lock.key;
        EXPECT_TRUE(playable::reaches(walkable, x, y)) << "key " << lock.key;
    }
}

// With every step of stage 7's way taken, each of its level rows stands where the way goes.
TEST_F(Stage7Way, Stage7sLevelRowsStandOnItsWay)
{
    boot();
    stagetest::buildHeroes(true, false);
    initCurStateFuncPTR();
    StartPoint = 0;
    for (char* step : {&Stage7SAVE[4], &Stage7SAVE[5], &Stage7SAVE[2], &Stage7SAVE[14]})
        *step = 0;
    stagetest::loadAndInit(loadStage7);
    const std::vector<bool> walkable = playable::walkableFrom(PlayerCPUPTR->X, PlayerCPUPTR->Y);
    const LevelData rows(Stage7LevelRows);
    std::vector<std::string> off;
    // A hero walks there or beside it (its body covers the cell either side of its feet, as
    // beside a wall), or hops up from a few cells away, as onto the piano's black keys, 12 over
    // the white ones, or the keypad's keys, 8 over its floor. A jump comes down onto a floor that
    // high some 27 ticks after it starts moving, 2 pixels a tick sideways or 0.9 in depth.
    constexpr int kHop = 16, kHopAcross = 32, kHopDeep = 24;
    auto onTheWay = [&](int x, int y) {
        for (int dx : {0, -8, 8})
            if (playable::reaches(walkable, x + dx, y))
                return true;
        return playable::hopsTo(walkable, x, y, kHop, kHopAcross, kHopDeep);
    };
    for (std::size_t i = 0; i < Stage7LevelRows.size(); ++i)
        if (const LevelSpot at = rows.spotOf(i); !onTheWay(at.x, at.y))
            off.push_back("row " + std::to_string(i) + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
    EXPECT_EQ(off, std::vector<std::string>{});
}

class BossField : public stagetest::StageTest {};

// No arena has a cell of open air: a boss that jumps, is thrown or comes back over one would
// never land where a hero can reach him.
struct Arena {
    const char* name;
    char (*load)();
};
class BossArena : public stagetest::StageTest, public ::testing::WithParamInterface<Arena> {};

TEST_P(BossArena, IsGroundOrWallWithNoOpenAir)
{
    boot();
    stagetest::buildHeroes(true, false);
    initCurStateFuncPTR();
    stagetest::loadAndInit(GetParam().load);
    std::vector<std::string> open;
    for (int r = 0; r < Y_ZTile; ++r)
        for (int c = 0; c < X_ZTile; ++c)
            if (playable::cellFloor(c, r) == ZHeightPit)
                open.push_back(std::to_string(c * 8) + ", " + std::to_string(r * 8));
    EXPECT_EQ(open, std::vector<std::string>{});
    if (GetParam().load == loadBossOckStage)
        deleteBossOckStage();
}

INSTANTIATE_TEST_SUITE_P(DataSet, BossArena,
                         ::testing::Values(Arena{"Boss1", loadBoss1Stage}, Arena{"Boss2", loadBoss2Stage},
                                           Arena{"Boss3", loadBoss3Stage}, Arena{"Boss4", loadBoss4Stage},
                                           Arena{"FinalBoss", loadBossOckStage}),
                         [](const ::testing::TestParamInfo<Arena>& info) { return std::string(info.param.name); });

TEST_F(BossField, Boss4ReappearsOnlyOverGroundAHeroCanStandOn)
{
    boot();
    stagetest::buildHeroes(true, false);
    initCurStateFuncPTR();
    stagetest::loadAndInit(loadBoss4Stage);
    // He comes back 40 or 110 pixels from a hero, and stays hidden over ground below 300.
    EXPECT_EQ(playable::reappearancesOverNoGround({40, 110}, 300), std::vector<std::string>{});
}

TEST_F(BossField, TheFinalBossDropsTheHeroesOverFloorInItsView)
{
    // Its intro holds the heroes in a talk, so the arrival is looked at where they come down.
    boot();
    stagetest::buildHeroes(true, true);
    initCurStateFuncPTR();
    stagetest::loadAndInit(loadBossOckStage);
    EXPECT_EQ(playable::heroesOffFloorOrView(), std::vector<std::string>{});
    deleteBossOckStage();
}

}  // namespace

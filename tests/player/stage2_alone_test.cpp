// A lone hero in stage 2, met on the bare stage without the words (with them where a test says
// so): the slope's rows its capacitors roll along, and the gauntlet's crowds and the lulls
// between its waves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/stander1.h"
#include "engine/actors/process_lists.h"
#include "heroes/items/item_select_screen.h"
#include "objects/items/weapons.h"
#include "objects/machines/rolling_capacitor.h"
#include "platform/pc.h"
#include "scripts/stage2/gauntlet.h"
#include "scripts/stage2/stage2_floors.h"
#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/player/alone_on_stage.h"
#include "tests/player/fighter.h"
#include "tests/player/game_player.h"
#include "tests/player/hero_pilot.h"

namespace {

class Stage2Alone : public autoplayer::AloneOnStage {
protected:
    void standAt(int x, int y, autoplayer::Leg leg, int level = 1) { AloneOnStage::standAt(2, x, y, leg, level); }
};

// Where a hero waits on the slope, and whether it waits there or steps off the rows its
// capacitors roll down along.
struct Waiting {
    const char* what;
    int x, y;
    bool stays;
};

void PrintTo(const Waiting& w, std::ostream* os) { *os << w.what; }

class Stage2Slope : public Stage2Alone, public ::testing::WithParamInterface<Waiting> {};

TEST_P(Stage2Slope, AWaitingHeroKeepsOffTheRowsItsCapacitorsRollDown)
{
    // The slope's three capacitor makers as the stage places them: from each a capacitor rolls
    // down along its row every few seconds and knocks down a hero whose feet stand within the
    // hero's half depth and 3 rows of it.
    struct Maker {
        int x, row, slope, period;
    };
    constexpr Maker kMakers[3] = {{1995, 1008, 96, 300}, {2010, 1040, 128, 350}, {2005, 1019, 96, 250}};
    constexpr int kFrames = 400, kStruck = 3 + 8;
    const Waiting& c = GetParam();
    standAt(c.x, c.y, {});
    for (const Maker& m : kMakers)
        ItemList.addActor(new CreateRollingCondenser(m.x, m.row, m.slope, 590, m.period));
    const int energy = hero()->Energy;
    for (int f = 0; f < kFrames; ++f)
        step();
    EXPECT_EQ(hero()->Energy, energy) << "struck at " << hero()->X << ", " << hero()->Y;
    if (c.stays) {
        EXPECT_EQ(hero()->Y, c.y);
    } else {
        for (const Maker& m : kMakers)
            EXPECT_GE(std::abs(hero()->Y - m.row), kStruck) << "on row " << m.row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spots, Stage2Slope,
    ::testing::Values(Waiting{"OnARowHalfWayDown", 1800, 1019, false}, Waiting{"OnARowByTheFoot", 1600, 1040, false},
                      Waiting{"OnTheClearNorthRows", 1800, fixtures::DatasetSlopeY0 + 2, true},
                      Waiting{"OnARowEastOfWhereTheyAreLetGo", 2100, 1019, true}),
    [](const ::testing::TestParamInfo<Waiting>& p) { return std::string(p.param.what); });

class Stage2Gauntlet : public Stage2Alone {
protected:
    // The gauntlet's fence up, between its first and second waves, the hero in the arena at
    // level 2 on the waves' goal.
    void inTheLull(int x, int y, const autoplayer::Goal& goal = autoplayer::fightWaves(400, "the gauntlet's waves"))
    {
        standAt(x, y, {goal}, 2);
        auto* fence = new Control2Stage2(11, 12, 13, 14);
        fence->Phase = Control2Stage2::GAUNTLET_WAVE2;
        ControlList.addControl(fence);
        tick();
    }
    static Control2Stage2* fence()
    {
        for (Enemycontrol* c = ControlList.head; c != nullptr; c = c->next)
            if (auto* f = dynamic_cast<Control2Stage2*>(c))
                return f;
        return nullptr;
    }
    static std::vector<const ItemMine1*> laidMines()
    {
        std::vector<const ItemMine1*> laid;
        for (const Itemactor* i = ItemList.head; i != nullptr; i = i->next)
            if (const auto* m = dynamic_cast<const ItemMine1*>(i); m && m->Blink != 0)
                laid.push_back(m);
        return laid;
    }
};

class Stage2Crowd : public Stage2Gauntlet, public ::testing::WithParamInterface<bool> {};

TEST_P(Stage2Crowd, IsMetWithTheThunderOnlyOutOfTheLiveArena)
{
    // Three soldiers at the elbows of a hero at level 2 with its bar full.
    constexpr int kX = 670, kY = 960, kFrames = 6;
    constexpr char kThunder = 50;
    const bool live = GetParam();
    if (live)
        inTheLull(kX, kY, autoplayer::fight("a crowd"));
    else
        standAt(kX, kY, {autoplayer::fight("a crowd")}, 2);
    int slot = 20;
    for (const int dx : {-30, 30, 50})
        EnemyList.addActor(new Stander1(kX + dx, kY, 180, 60, 40, 1, slot++, 0));
    bool thundered = false;
    for (int f = 0; f < kFrames; ++f) {
        step();
        thundered = thundered || hero()->CurState == kThunder;
    }
    EXPECT_EQ(thundered, !live);
}

INSTANTIATE_TEST_SUITE_P(Fence, Stage2Crowd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Live" : "Gone"; });

TEST_F(Stage2Gauntlet, InTheLullMinesAreLaidWhereTheNextWaveComesIn)
{
    // The mines in the bar and the thunder in hand: the hero takes a mine in hand and lays them
    // on the spots the next wave's soldiers come in at, keeping its feet off each as it goes. The
    // wave is sent 200 ticks into the lull.
    constexpr int kWaysIn[4][2] = {{623, 977}, {638, 938}, {699, 938}, {716, 977}};
    constexpr int kSent = 200;
    inTheLull(670, 960);
    hero()->ItemScreen->addItem(playtest::kMineItem, 6);
    const int energy = hero()->Energy;
    const Control2Stage2* f = fence();
    while (f->Phase == Control2Stage2::GAUNTLET_WAVE2 && f->Clock < kSent)
        step();
    const std::vector<const ItemMine1*> laid = laidMines();
    EXPECT_GE(laid.size(), 2u);
    for (const ItemMine1* m : laid) {
        bool onAWayIn = false;
        for (const auto& in : kWaysIn)
            onAWayIn = onAWayIn || (std::abs(m->X - in[0]) <= 2 && std::abs(m->Y - in[1]) <= 2);
        EXPECT_TRUE(onAWayIn) << "a mine at " << m->X << ", " << m->Y;
    }
    EXPECT_EQ(hero()->Energy, energy);
}

TEST_F(Stage2Gauntlet, AStanderJustPastTheFenceIsStruckFromInside)
{
    // A wave's stander 22 pixels past the fence's east side, on the row of the hero kept inside
    // at its edge, punches the air: left be as out of reach, it held the wave, and the hero
    // waiting for the wave's end, for good.
    constexpr int kY = 974, kHeroX = 762, kStanderX = 784, kFrames = 300;
    inTheLull(kHeroX, kY);
    // Too low for the thunder, which strikes all round the hero whatever the fence.
    hero()->Energy = 12;
    auto* stander = new Stander1(kStanderX, kY, 180, 60, 40, 1, 20, 0);
    EnemyList.addActor(stander);
    const int hp = stander->HP;
    bool struck = false;
    for (int f = 0; f < kFrames && !struck; ++f) {
        step();
        struck = EnemyList.head == nullptr || stander->HP < hp;
    }
    EXPECT_TRUE(struck) << "the hero at " << hero()->X << ", " << hero()->Y << "\n" << pilot.log();
}

TEST_F(Stage2Gauntlet, AFoeHeldOutsideTheFenceIsNotJumpedAtWithTheWordsEither)
{
    // A wave's disc held just outside the fence's north side, by a hero at the arena's west edge
    // that types the words: chased, it kept the hero jumping at the fence, the wave's last
    // stander inside left be, and the next wave held back for good. Until the next wave comes
    // in (200 ticks into the lull) there is nothing in reach.
    constexpr int kX = 584, kY = 944, kFrames = 180;
    constexpr char kJump = 4, kJumpAttack = 21;
    inTheLull(kX, kY);
    pilot.typesWords(true);
    EnemyList.addActor(new Disc1(kX + 17, 922, 100, 40, 40, 1, 20));
    int jumping = 0;
    for (int f = 0; f < kFrames; ++f) {
        step();
        jumping += hero()->CurState == kJump || hero()->CurState == kJumpAttack;
    }
    EXPECT_EQ(jumping, 0) << "the hero at " << hero()->X << ", " << hero()->Y << "\n" << pilot.log();
}

// Where a hero stands as it walks to the upper hall's west edge: up on the hall, or knocked off
// its edge down onto the gauntlet's floor.
struct HallEdge {
    const char* what;
    int x;
    bool onTheHall;
};

void PrintTo(const HallEdge& h, std::ostream* os) { *os << h.what; }

class Stage2HallEdge : public Stage2Alone, public ::testing::WithParamInterface<HallEdge> {};

TEST_P(Stage2HallEdge, AHeroGoesOnFromWhereTheWayWouldHaveTakenIt)
{
    // The upper hall's west edge stands 120 over the gauntlet's floor, and no walk leads back up:
    // a hero knocked off it below the spot it walked to goes on down into the gauntlet, as the
    // way would have, rather than jump at the wall below for good. Up on the hall, the same walk
    // is walked to its spot.
    const HallEdge& c = GetParam();
    const int edgeX = fixtures::DatasetSt2UpperHall.x0 + 12;
    standAt(c.x, 993,
            {autoplayer::walkTo(edgeX, 988, "to the upper hall's west edge", 4),
             autoplayer::useItem(playtest::kMineItem, "a mine taken in hand"),
             autoplayer::walkTo(700, 980, "down into the gauntlet")});
    ASSERT_EQ(hero()->FloorHeight == fixtures::DatasetStage2LandingFloor, c.onTheHall);
    constexpr int kFrames = 600;
    const auto onTheFirst = [this] {
        return pilot.goal() && std::string(pilot.goal()->what) == "to the upper hall's west edge";
    };
    for (int f = 0; f < kFrames && onTheFirst(); ++f)
        step();
    EXPECT_FALSE(onTheFirst()) << "held at " << hero()->X << ", " << hero()->Y;
    if (c.onTheHall) {
        EXPECT_LE(std::abs(hero()->X - edgeX), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Stage2, Stage2HallEdge,
                         ::testing::Values(HallEdge{"BelowIt", 783, false}, HallEdge{"OnTheHall", 850, true}),
                         [](const ::testing::TestParamInfo<HallEdge>& p) { return std::string(p.param.what); });

TEST_F(Stage2Alone, AHeroSetDownByTheFallenBridgeRunsBackAndLeapsTheGap)
{
    // The bridge has fallen and the hero stands where the fall set it down, by the gap's west
    // edge: back to the run's start, and over the gap with a run's jump. (It stepped east and
    // back by turns there and walked off the edge; from the start, its run stopped at the edge
    // before the jump was pressed, and it ran back and forth for good.)
    constexpr int kFrames = 1500;
    const autoplayer::Goal leap = autoplayer::leapOverTheBridge("over the fallen bridge");
    standAt(1040, leap.y, {leap});
    ControlStage2Event5 bridge;
    bridge.Height = 572;
    bridge.changeHeight();
    const int lives = *hero()->constants().lives;
    for (int f = 0; f < kFrames && pilot.goal(); ++f)
        step();
    EXPECT_EQ(pilot.goal(), nullptr) << "the hero at " << hero()->X << ", " << hero()->Y;
    EXPECT_GE(hero()->X, leap.toX);
    EXPECT_EQ(*hero()->constants().lives, lives);
}

}  // namespace

// The elevators: what rides along, how they move between their heights, where they wait, and the
// blocks they write.
#include <gtest/gtest.h>

#include "tests/objects/terrain/terrain_fixture.h"
#include "objects/items/pickups.h"
#include "objects/terrain/elevators.h"

namespace {

using terrain_test::flat;

// These tests tick an elevator directly and check that riders, its own height and the map block
// under it move together. A hero, enemy or item standing at the platform's height is lifted with
// it, and a held enemy follows through its holder's Partner. The fixture sets the view so that the
// platform counts as on screen, because one off screen does not move.
class Elevators : public terrain_test::TerrainTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the view chosen here is the one the test starts with.
        TerrainTest::SetUp();
        ViewX = 0;
        ViewY = 80 - 428 + 100;  // the platform's fixed row is in view
    }
    // A platform at x 100..155, y 80..103, from 428 to 468.
    static Elevator platform(int period = 1) { return Elevator(100, 80, 80, 428, 468, 29, period); }
};

TEST_F(Elevators, WhatStandsOnThePlatformRidesAlong)
{
    // The platform covers x 100 to 155. Heroes get 8 pixels of grace at each side, so 92 and 163
    // ride and 91 does not; enemies get no such margin.
    struct Case {
        const char* what;
        int x, y, z;
        bool hero;  // else an enemy
        bool carried;
    } cases[] = {
        {"hero inside", 120, 90, 428, true, true},
        {"hero 8 beyond the left edge", 92, 90, 428, true, true},
        {"hero 8 beyond the right edge", 163, 90, 428, true, true},
        {"hero 9 beyond the left edge", 91, 90, 428, true, false},
        {"hero behind its depth", 120, 104, 428, true, false},
        {"hero in the air above", 120, 90, 440, true, false},
        {"enemy inside", 120, 90, 428, false, true},
        {"enemy 8 beyond the left edge", 92, 90, 428, false, false},
    };
    for (const auto& c : cases) {
        Elevator e = platform();
        Realactor* rider = nullptr;
        if (c.hero) {
            rider = &addCPU(c.x, c.y, c.z);
        } else {
            // Made on the heap because the list deletes it when emptied at the end of the pass.
            rider = new fakes::EnemyDouble(c.x, c.y, c.z);
            EnemyList.addActor(rider);
        }
        e.process();
        SCOPED_TRACE(c.what);
        // At period 1 a tick moves the platform one pixel, so a rider goes from 428 to 429, and
        // its FloorHeight must follow or it would no longer match the platform.
        EXPECT_EQ(rider->Z, c.z + (c.carried ? 1 : 0));
        EXPECT_EQ(rider->FloorHeight, c.z + (c.carried ? 1 : 0));
        EXPECT_EQ(e.height, 429);
        EnemyList.delList();
        fakes::resetWorld();
    }
}

TEST_F(Elevators, AHeldEnemyAndAnItemRideToo)
{
    Elevator e = platform();
    auto& hero = addCPU(120, 90, 428);
    // Kept out of EnemyList as well as off the platform, so Partner is the one way the elevator
    // can reach it.
    fakes::EnemyDouble held(400, 200, 428);  // the held enemy's own place is off the platform
    ItemList.addActor(new ItemEnergy1(130, 85, 0, nullptr));
    auto* item = itemsOf<ItemEnergy1>()[0];
    item->Z = item->FloorHeight = 428;
    // 41 and 38 are the states in which the hero holds its Partner; in state 2 the same pointer
    // must be ignored.
    for (char state : {41, 38, 2}) {
        hero.CurState = state;
        hero.Partner = &held;
        const int before = held.Z;
        e.process();
        EXPECT_EQ(held.Z - before, state == 2 ? 0 : 1) << "state " << int(state);
    }
    // Three passes of the loop are three ticks: 428 + 3.
    EXPECT_EQ(item->Z, 431);
    EXPECT_EQ(item->FloorHeight, 431);
    // A hero in a holding state with nobody held.
    hero.CurState = 41;
    // A holding state does not promise a Partner, so the elevator has to cope with null here and
    // still lift the hero, from 431 to 432.
    hero.Partner = nullptr;
    e.process();
    EXPECT_EQ(hero.Z, 432);
}

TEST_F(Elevators, APlatformRises40PixelsIn80TicksAndTurnsAtBothHeights)
{
    Elevator e = platform(2);
    auto& hero = addCPU(120, 90, 428);
    // At period 2 each pixel takes two ticks, so the 40 pixels take 80. The step turns on the very
    // tick that reaches the end height, with no pause there.
    run(e, 79);
    EXPECT_EQ(hero.Z, 467);
    e.process();
    EXPECT_EQ(hero.Z, 468);
    EXPECT_EQ(e.height, 468);
    EXPECT_EQ(e.step, -1);
    run(e, 80);
    EXPECT_EQ(e.height, 428);
    EXPECT_EQ(e.step, 1);
    EXPECT_EQ(hero.Z, 428);
    EXPECT_EQ(getZHeight(120, 90), 428);
}

TEST_F(Elevators, OffScreenAPlatformWaitsWhileItsCountRuns)
{
    // The three views are worked out once, before the body changes ViewY, and look past the
    // platform to the right, above and below.
    for (auto [vx, vy] : {std::pair{300, ViewY}, std::pair{0, ViewY - 350}, std::pair{0, ViewY + 150}}) {
        Elevator e = platform();
        ViewX = vx;
        const int savedY = ViewY;
        ViewY = vy;
        SCOPED_TRACE(testing::Message() << "view " << vx << "," << vy);
        // Column 13, row 10 is x 104, y 80, a cell under the platform; it must not be rewritten
        // while the platform waits.
        const unsigned short before = first(13, 10);
        run(e, 5);
        EXPECT_EQ(e.height, 428);
        EXPECT_EQ(e.StateCount, 5);
        EXPECT_EQ(first(13, 10), before);
        ViewX = 0;
        ViewY = savedY;
    }
}

TEST_F(Elevators, EachShapeWritesItsBlock)
{
    Elevator e = platform();
    // The block is written at the height passed in, whatever the elevator's own height is. x 100
    // gives column 12, and seven columns end at 18, so 19 stays floor.
    e.changeBlockHeight(100, 80, 450);
    expectCornerBlock(12, 10, 7, 450);
    EXPECT_EQ(first(19, 11), flat(terrain_test::kFloor));

    Elevator2 two(200, 80, 80, 428, 468, 44, 1);
    two.changeBlockHeight(200, 80, 300);
    EXPECT_EQ(firstWords(25, 10, 5, 2), flatBlock(5, 2, 300));
    EXPECT_EQ(first(30, 10), flat(terrain_test::kFloor));
    // Both limits are exclusive: 200 + 40 and 80 + 16 are already outside, which matches the 5 by
    // 2 cells written.
    EXPECT_EQ(two.IsIn(239, 95), 1);
    EXPECT_EQ(two.IsIn(240, 95), 0);
    EXPECT_EQ(two.IsIn(239, 96), 0);

    Elevator3 three(300, 80, 148, 446, 582, 57, 1);
    three.changeBlockHeight(300, 80, 500);
    EXPECT_EQ(firstWords(37, 10, 9, 3), flatBlock(9, 3, 500));
    // Nine columns of 8 make 72 pixels, so the last x inside is 371.
    EXPECT_EQ(three.IsIn(371, 103), 1);
    EXPECT_EQ(three.IsIn(372, 103), 0);

    // At the map's edge nothing is written outside it.
    Elevator3 edge(620, 310, 310, 0, 10, 57, 1);
    edge.changeBlockHeight(620, 310, 40);
    EXPECT_EQ(first(79, 39), flat(40));
    // -20 / 8 gives -2, so the block begins two cells outside the map and still has to reach cell
    // (0, 0).
    e.changeBlockHeight(-20, -20, 40);
    EXPECT_EQ(first(0, 0), flat(40));
}

}  // namespace

/*
 * Checks how trash settles, is kicked by heroes and enemies, flies along fixed curves, lands,
 * drops into a pit and rides a conveyor. The tests share one map with a wall, a pit and a belt,
 * and apart from the pit test they begin with trash already at rest. The states seen here are 1 at
 * rest, 3 kicked by a walk, 4 kicked by a run and 5 landed. A kick is taken in one tick and its
 * curve is followed from the next. FixedX and FixedY count 256 to the pixel, Height whole pixels.
 */
#include "objects/machines/trash.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/objects/machines/machine_fixture.h"
#include "objects/machines/trash_curves.h"

namespace {

using machine_test::kBase;
using machine_test::MachineTest;

constexpr int kWallCol = 40;   // x 320..327 rises to a wall
constexpr int kPitCol = 70;    // x 560..599 has its floor far below
constexpr int kBeltCol = 100;  // x 800..839 carries conveyor code 0x21: half a pixel right a tick

class TrashTest : public MachineTest {
protected:
    void SetUp() override
    {
        // Must come first: it sets ConveyerFlag and loads a flat map, which the one below then
        // replaces.
        MachineTest::SetUp();
        loadMap(120, 60, [](int col, int) {
            fixtures::ZCell c = fixtures::flat_cell(kBase);
            if (col == kWallCol)
                c = fixtures::flat_cell(kBase + 200);
            if (col >= kPitCol && col < kPitCol + 5)
                c = fixtures::flat_cell(0);
            if (col >= kBeltCol && col < kBeltCol + 5)
                c.convey1 = 0x21;
            return c;
        });
    }

    // A trash that has settled on the floor.
    Trash1* restingTrash(int x, int y)
    {
        auto* t = new Trash1(x, y, 1, 0);
        EffectList.addActor(t);
        // Five ticks are allowed for settling; trash that has not come to rest by then fails the
        // check below.
        for (int i = 0; i < 5 && t->State != 1; ++i)
            EffectList.processList();
        EXPECT_EQ(t->State, 1);
        return t;
    }
    // Steps EffectList alone, so heroes and enemies keep the place and state the test gave them.
    static void tick() { EffectList.processList(); }
    // A hero that walks (state 2) or runs (18) into the trash this tick and then stands still.
    template <class Hero>
    static void kickOnce(Hero& hero, char state)
    {
        hero.CurState = state;
        tick();
        // Standing again at once leaves the flight to the curve, with no second kick while the
        // hero is still close.
        hero.CurState = 1;
    }
};

TEST_F(TrashTest, KicksFollowTheirCurvesTickByTick)
{
    struct Case {
        const char* name;
        char heroState, heroFlip;
        char kickedState;
        const short *xs, *ys;
        int n;
    } cases[] = {{"walk", 2, 0, 3, MovxTRASHWALK, MovyTRASHWALK, 79},
                 {"run", 18, 0, 4, MovxTRASHRUN, MovyTRASHRUN, 50},
                 {"walk leftward", 2, 1, 3, MovxTRASHWALK, MovyTRASHWALK, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::resetWorld();
        Trash1* t = restingTrash(500, 200);
        auto& hero = addCPU(505, 195);
        hero.Flip = c.heroFlip;
        hero.MoveY = 4 * 256 + 3;  // a depth step of 4 pixels drifts the trash by one
        kickOnce(hero, c.heroState);
        ASSERT_EQ(t->State, c.kickedState);
        EXPECT_EQ(t->Flip, c.heroFlip);
        int x = t->FixedX, y = t->FixedY, h = t->Height;
        // Entry 0 is left out because the tick inside kickOnce has already passed it; from here
        // tick i adds entry i.
        for (int i = 1; i <= 14; ++i) {
            SCOPED_TRACE(i);
            tick();
            x += (c.heroFlip ? -1 : 1) * c.xs[i] * 256;
            // MoveY is 1027, yet the drift is exactly 256 a tick: the odd 3 is lost. Depth and
            // height are not mirrored by a leftward kick, only x is.
            y += 256;
            h += c.ys[i];
            EXPECT_EQ(t->FixedX, x);
            EXPECT_EQ(t->FixedY, y);
            EXPECT_EQ(t->Height, h);
        }
    }
}

TEST_F(TrashTest, PusherInTheSameRowKicksOnlyOnceTheRowsDiffer)
{
    Trash1* t = restingTrash(500, 200);
    auto& hero = addCPU(505, 200);
    hero.CurState = 2;
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(t->State, 1);
    // Standing aside afterwards still delivers the walk kick it had taken.
    hero.CurState = 1;
    // The hero is now 30 pixels off in depth and no longer walking, so the kick can come only from
    // what the trash had remembered.
    hero.Y = 230;
    tick();
    EXPECT_EQ(t->State, 3);
}

TEST_F(TrashTest, StandingHeroOrOneOutOfReachDoesNotKick)
{
    struct Case {
        int dx, dy;
        // The first hero is within reach but standing. The others move, but are on the left side,
        // too far right, or 20 pixels off in depth either way.
        char state;
    } cases[] = {{5, 5, 1}, {-5, 5, 2}, {20, 5, 2}, {5, 20, 2}, {5, -20, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " state " << int(c.state));
        fakes::resetWorld();
        Trash1* t = restingTrash(500, 200);
        auto& hero = addCPU(500 + c.dx, 200 + c.dy);
        hero.CurState = c.state;
        tick();
        EXPECT_EQ(t->State, 1);
    }
}

TEST_F(TrashTest, CloserHeroInDepthDecidesTheKick)
{
    struct Case {
        int cpuDy, fanDy;
        char cpuState, fanState;
        char kickedState;
        // One hero walks while the other runs, and they face opposite ways, so the kicked state
        // and the flip both show who kicked. In the first case hero 2 is closer, 4 against 10, and
        // its run gives state 4 with flip 1.
        char flip;  // hero 1 faces right, hero 2 left
    } cases[] = {{10, 4, 2, 18, 4, 1}, {4, 10, 18, 2, 4, 0}, {-3, 6, 2, 18, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cpuDy << " / " << c.fanDy);
        fakes::resetWorld();
        Trash1* t = restingTrash(500, 200);
        auto& cpuHero = addCPU(505, 200 + c.cpuDy);
        auto& fanHero = addFAN(505, 200 + c.fanDy);
        fanHero.Flip = 1;
        cpuHero.CurState = c.cpuState;
        fanHero.CurState = c.fanState;
        tick();
        EXPECT_EQ(t->State, c.kickedState);
        EXPECT_EQ(t->Flip, c.flip);
    }
}

TEST_F(TrashTest, EnemiesInTheirPushStatesPushAtTheExactX)
{
    struct Case {
        int dx;
        char state;
        // States 30 and 32 push like a walk and 31 like a run. State 33 does nothing, and neither
        // does 31 from one pixel aside.
        char kickedState;
    } cases[] = {{0, 30, 3}, {0, 31, 4}, {0, 32, 3}, {0, 33, 1}, {1, 31, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " state " << int(c.state));
        fakes::resetWorld();
        Trash1* t = restingTrash(500, 200);
        auto* e = new fakes::EnemyDouble(500 + c.dx, 205);
        e->CurState = c.state;
        e->Flip = 1;
        EnemyList.addActor(e);
        tick();
        EXPECT_EQ(t->State, c.kickedState);
    }
}

TEST_F(TrashTest, WallStopsTheFlightButNotItsHeightCurve)
{
    // Starts at x 317, three pixels short of the wall at 320, so the first ticks of the run curve
    // already press against it.
    Trash1* t = restingTrash(kWallCol * 8 - 3, 200);
    auto& hero = addCPU(t->X + 5, 195);
    kickOnce(hero, 18);
    ASSERT_EQ(t->State, 4);
    int h = t->Height;
    for (int i = 1; i <= 12; ++i) {
        tick();
        h += MovyTRASHRUN[i];
        EXPECT_LT(t->X, kWallCol * 8);
        EXPECT_EQ(t->Height, h);
    }
}

TEST_F(TrashTest, WalkKickOnLevelFloorLandsWithinItsCurve)
{
    Trash1* t = restingTrash(200, 200);
    auto& hero = addCPU(205, 195);
    kickOnce(hero, 2);
    int ticks = 0;
    while (t->State == 3 && ticks < 100) {
        tick();
        ++ticks;
    }
    // The walk curve has 79 entries, so the landing has to come before they run out.
    EXPECT_LT(ticks, 77);
    EXPECT_EQ(t->State, 5);
    EXPECT_EQ(t->Height, kBase);
    EXPECT_GT(t->X, 205);
    // And the completed tables keep their shape.
    EXPECT_GT(std::accumulate(MovxTRASHRUN, MovxTRASHRUN + 50, 0), std::accumulate(MovxTRASHWALK, MovxTRASHWALK + 50, 0));
    // A negative sum means the curve ends below the height it began at, so on level floor the
    // trash meets the ground before the table is used up.
    EXPECT_LT(std::accumulate(MovyTRASHWALK, MovyTRASHWALK + 79, 0), -20);
    EXPECT_LT(std::accumulate(MovyTRASHRUN, MovyTRASHRUN + 50, 0), -10);
    // No entry above 0: the falling curve never lifts the trash.
    EXPECT_EQ(*std::max_element(MovyTRASHRUNDOWN, MovyTRASHRUNDOWN + 188), 0);
}

TEST_F(TrashTest, TrashOverAPitFallsAndIsRemoved)
{
    // Added directly, since over the pit it would not come to rest as restingTrash expects.
    EffectList.addActor(new Trash1(kPitCol * 8 + 10, 200, 0, 0));
    int ticks = 0;
    // 188 is also the length of the falling table checked above, so the trash must be gone within
    // one pass of it.
    while (EffectList.head != nullptr && ticks < 188) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(EffectList.head, nullptr);
}

TEST_F(TrashTest, ConveyorCarriesOnlyTrashAtRest)
{
    Trash1* t = restingTrash(kBeltCol * 8 + 2, 200);
    // Read after settling, so any movement on the belt before that does not count. Eight ticks at
    // 128 then make 4 pixels, which keeps the trash on the belt.
    const int x = t->FixedX;
    for (int i = 0; i < 8; ++i)
        tick();
    EXPECT_EQ(t->FixedX, x + 8 * 128);
    EXPECT_EQ(t->FixedY, 200 * 256);
    ConveyerFlag = 0;
    tick();
    EXPECT_EQ(t->FixedX, x + 8 * 128);
    // In flight the belt leaves it alone: the same kick moves it the same way on and off the belt.
    ConveyerFlag = 1;
    // Gives the x offsets of ten flight ticks relative to the start, so runs from different places
    // can be compared.
    auto flight = [&](int startX) {
        fakes::resetWorld();
        Trash1* k = restingTrash(startX, 200);
        auto& hero = addCPU(startX + 5, 195);
        kickOnce(hero, 2);
        std::vector<int> xs;
        for (int i = 0; i < 10; ++i) {
            tick();
            xs.push_back(k->FixedX - startX * 256);
        }
        return xs;
    };
    // 794 lies just before the belt at 800, so the trash rests off the belt and then flies toward
    // it; 694 is 100 pixels further from it.
    EXPECT_EQ(flight(kBeltCol * 8 - 6), flight(kBeltCol * 8 - 106));
}

TEST_F(TrashTest, DrawsItsShadowAndItsLooksFrame)
{
    Trash1* t = restingTrash(100, 100);
    // Cleared so that touched counts what show draws and nothing older.
    clearScreen();
    t->show();
    EXPECT_GT(touched(), 0);
}

}  // namespace

/*
 * Steps single projectiles by hand and checks how they fly, steer, hit and end. The tests build a
 * Miss or a Zindle as a local object and call its process(), which returns 1 while it lives and 0
 * once it is to be removed. What a projectile leaves behind is read from the shared EffectList, so
 * that list is emptied in SetUp and between rounds that count effects. The heroes' positions and
 * energy are global too and are set before the projectile is stepped.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "bosses/boss5/ock_missiles.h"
#include "engine/maps/zmap.h"
#include "engine/video/screen.h"
#include "tests/bosses/boss5/boss5_fixture.h"
#include "world/effects/pang_effects.h"

namespace {

using boss5test::Boss5Test;

class OckMissiles : public Boss5Test {
protected:
    void SetUp() override
    {
        enterWith(true, true);
        EffectList.delList();
    }
    // Tells the effects apart by their first frame: 1479 is the explosion and 1461 the puff of
    // smoke.
    static int bursts(int first)
    {
        int n = 0;
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            if (auto* p = dynamic_cast<EffectBossPang*>(e); p && p->FirstFrame == first)
                ++n;
        return n;
    }
    // Runs the projectile until its process() asks to be removed; returns the ticks it lived.
    template <class P>
    static int lifetime(P& p, int most)
    {
        // Counting starts at 1, so a projectile removed by its very first call lived 1 tick; -1
        // means it outlasted `most`, which callers must rule out.
        for (int n = 1; n <= most; ++n)
            if (p.process() == 0)
                return n;
        return -1;
    }
};

TEST_F(OckMissiles, AMissileHeldStillBurnsOutAfter360TicksAndOpenAirDoesNotStopIt)
{
    place(1, 40, 60);
    place(2, 40, 60);
    // High above the heroes' reach, and low over a cell of open air (the arena has none of its
    // own): neither meets ground.
    constexpr int openX = 200, openY = 120;
    changeBlockZHeight(openX, openY, ZHeightPit, 1);
    for (auto [x, y, z] : {std::tuple{300, 170, 500}, std::tuple{openX + 4, openY + 4, BaseHeight - 10}}) {
        SCOPED_TRACE(testing::Message() << "z " << z);
        Miss m(x, y, z, 39, 39, 39, 1);
        for (int n = 0; n < 360; ++n) {
            ASSERT_EQ(m.process(), 1) << "tick " << n;
            ASSERT_EQ(m.X, x);
            ASSERT_EQ(m.Y, y);
            ASSERT_EQ(m.Z, z);
            ASSERT_EQ(m.state, 1);
        }
        EXPECT_EQ(m.process(), 0);
        EXPECT_EQ(bursts(1479), 1) << "it explodes";
        // The 361 calls hold 360 / 8 = 45 whole intervals, and with a puff at both ends that makes
        // 46. The test never steps the effects, so they stay in the list to be counted.
        EXPECT_EQ(bursts(1461), 46) << "a puff of smoke every 8 ticks";
        EffectList.delList();
    }
    // The same height over ordinary ground explodes at once.
    Miss low(300, 170, BaseHeight - 10, 39, 39, 39, 1);
    EXPECT_EQ(low.process(), 0);
}

TEST_F(OckMissiles, SteeringStaysWithin0And79AndTheLaunchTurnsToHomingAt10Or69)
{
    place(1, 70, 100);
    Miss launch(300, 170, 500, 40, 39, 40, 1);
    int ticks = 0;
    while (launch.state == 1 && ticks < 100) {
        launch.process();
        ++ticks;
    }
    EXPECT_EQ(ticks, 29) << "a value starting at 40 reaches 69 in 29 ticks";

    // A fixed seed makes any draw from std::rand the same on every run.
    std::srand(3);
    place(2, 700, 300);
    // Each missile starts at the bound it will be pushed against: hero 1 at x 70 lies left of 300
    // and pulls towards 0, hero 2 at x 700 pulls towards 79.
    for (auto [xi, target] : {std::pair{0, 1}, std::pair{79, 2}}) {
        Miss m(300, 170, 600, xi, 79, 79, static_cast<char>(target));
        m.state = 2;
        for (int n = 0; n < 30 && m.process() == 1; ++n) {
            ASSERT_GE(m.xi, 0);
            ASSERT_LE(m.xi, 79);
            ASSERT_LE(m.yi, 79);
            ASSERT_LE(m.zi, 79);
            // The speed follows from the steering value alone: 0 gives -700 and 79 gives 1422 -
            // 700 = 722.
            ASSERT_EQ(m.vx, 18 * m.xi - 700);
        }
        EXPECT_EQ(m.xi, xi) << "pushed against its bound towards a hero far away";
    }
}

TEST_F(OckMissiles, AMissileMeantForAHeroOutOfPlayGoesForTheOther)
{
    place(1, 100, 170);
    // The missile below names hero 2 as its target, so only the fallback to hero 1 at x 100 can
    // bring its steering under 39.
    FANIsLive = 0;
    Miss m(300, 170, 500, 39, 39, 39, 2);
    m.state = 2;
    std::srand(1);
    for (int n = 0; n < 12; ++n)
        m.process();
    EXPECT_LT(m.xi, 39) << "it turns towards hero 1, on the left";
}

TEST_F(OckMissiles, BothHeroesCanBeHitInOneTickByAMissileOrACreature)
{
    for (bool creature : {false, true}) {
        SCOPED_TRACE(creature ? "creature" : "missile");
        Player* one = place(1, 200, 150);
        Player* two = place(2, 200, 150);
        // Energy is read again in each round, so the expected losses hold whatever the round
        // before left.
        const int oneHP = one->HP, twoHP = two->HP;
        if (creature) {
            Zindle z(200, 150, one->Z + 10, -1, 0, 0);
            EXPECT_EQ(z.process(), 1);
            EXPECT_EQ(z.state, 1);
            EXPECT_GE(z.vz, 1024) << "it bounces up";
            EXPECT_EQ(one->HP, oneHP - 11);
            EXPECT_EQ(two->HP, twoHP - 11);
            // The heroes' attribute is set again by hand, so that an unchanged HP in the second
            // tick is down to the creature and not to the state the first blow left them in.
            one->Attribute = two->Attribute = 1;
            z.process();
            EXPECT_EQ(one->HP, oneHP - 11) << "it hits only once";
        } else {
            Miss m(200, 150, one->Z + 10, 39, 39, 39, 1);
            EXPECT_EQ(m.process(), 0);
            EXPECT_EQ(one->HP, oneHP - 14);
            EXPECT_EQ(two->HP, twoHP - 14);
            EXPECT_EQ(bursts(1479), 1);
        }
        EffectList.delList();
    }
}

TEST_F(OckMissiles, ACreatureIsRemovedOnceItHasLeftTheViewOnEitherSide)
{
    place(1, 40, 60);
    place(2, 40, 60);
    for (int vx : {-2048, 2048}) {
        SCOPED_TRACE(vx < 0 ? "thrown left" : "thrown right");
        // It starts in the middle of the 320-pixel view. On the left it must get 64 pixels past
        // the edge before it is removed, on the right only past the edge itself.
        Zindle z(ViewX + 160, 170, 400, vx, 0, 0);
        const int ticks = lifetime(z, 200);
        ASSERT_GT(ticks, 0);
        if (vx < 0) {
            EXPECT_LT(z.X, ViewX - 64);
        } else {
            EXPECT_GT(z.X, ViewX + 320);
        }
    }
}

}  // namespace

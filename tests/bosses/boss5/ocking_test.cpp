/*
 * Drives the final boss through hits, flights, throws, dash and defeat, one process() call at a
 * time. The intro script builds the boss and is then deleted, so nothing but the test steers it. A
 * test places the heroes, puts the boss into a state and reads the outcome from its fields.
 * NextState and nextState are two different fields: the first is a request, such as a hit, that a
 * later process() takes up, while the second is the state to enter when the flight, state 5,
 * arrives.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/video/screen.h"
#include "tests/bosses/boss5/boss5_fixture.h"

namespace {

using boss5test::Boss5Test;

// The boss built by the intro's script, run here on its own.
class OckingTest : public Boss5Test {
protected:
    // The order matters: the intro has to run to build the boss, and only then is the control list
    // emptied. The boss outlives that list, so the reference returned stays usable.
    Ocking& start(bool cpu = true, bool fan = true)
    {
        enterWith(cpu, fan);
        beginIntro();
        ControlList.delList();
        return *BossOckPTR;
    }
    // The boss hit with `kind` until its hit state has started (the hit-stop over).
    static void lightHit(Ocking& b)
    {
        // Kind 50 asks for the light hit whatever the damage, with a hit-stop of 5 ticks, so 8
        // calls are enough. The loop also ends at state 5, since a hit may send the boss flying
        // instead.
        b.setAttacked(2, 0, 50);
        for (int n = 0; n < 8 && !(b.CurState == 50 && b.HitStop == 0 && b.StateTime > 0) && b.CurState != 5; ++n)
            b.process();
    }
};

TEST_F(OckingTest, BlowsGiveTheLightOrHeavyHitByKindAndDamageFromFrontOrBehind)
{
    Ocking& b = start();
    struct Case {
        int damage, kind;
        bool behind;
        char pending;
        int hitStop;
    };
    // With kind 0 the damage decides: 7 is light and 8 heavy. Kinds 48, 76 and 77 are heavy even
    // at 2 damage, and kinds 50, 78 and 79 light even at 20. A blow from behind adds 1 to the
    // state, so 50 becomes 51 and 52 becomes 53.
    const Case cases[] = {
        {7, 0, false, 50, 5},  {8, 0, false, 52, 8},  {7, 0, true, 51, 5},   {8, 0, true, 53, 8},
        {2, 48, false, 52, 8}, {2, 76, false, 52, 8}, {2, 77, true, 53, 8},  {20, 50, false, 50, 5},
        {20, 78, true, 51, 5}, {20, 79, false, 50, 5}, {20, 79, true, 51, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage " << c.damage << " kind " << c.kind << (c.behind ? " behind" : ""));
        b.HP = 300;
        b.NextState = 0;
        // A blow clears both flags, as checked at the end of the loop, so they are raised again
        // for each case.
        b.HittableBy1 = b.HittableBy2 = 1;
        b.Flip = 1;
        EXPECT_EQ(b.setAttacked(static_cast<char>(c.damage), c.behind ? 1 : 0, static_cast<char>(c.kind)), c.damage);
        EXPECT_EQ(b.HP, 300 - c.damage);
        EXPECT_EQ(b.NextState, c.pending);
        EXPECT_EQ(b.HitStop, c.hitStop);
        EXPECT_EQ(b.HittableBy1 + b.HittableBy2, 0);
    }
}

TEST_F(OckingTest, BelowFortyItRechargesToAtMost480AndBelowFourItIsBeatenAfterTheHeroesHaveLanded)
{
    Ocking& b = start();
    place(1, 160, 170);
    place(2, 190, 150);
    boss(200, 169, BaseHeight, 1);
    // 39 is the highest energy below the limit of 40, and a single tick is enough to start the
    // flight to the recharge.
    b.HP = 39;
    b.process();
    EXPECT_EQ(b.CurState, 5);
    EXPECT_EQ(b.nextState, 12);
    EXPECT_EQ(b.phase, 1);
    // 0x14 has bit 0 clear, so blows cannot hit it in this flight, and bit 2 set, which keeps
    // thunder out.
    EXPECT_EQ(b.Attribute, 0x14);
    ASSERT_TRUE(runBossUntil(12, 1000)) << "the flight arrives";
    ASSERT_TRUE(runBossUntil(6, 400)) << "the recharge ends in a landing";
    EXPECT_EQ(b.HP, 480);

    b.HP = 3;
    b.process();
    EXPECT_EQ(b.CurState, 5);
    EXPECT_EQ(b.nextState, 18);
    EXPECT_EQ(b.phase, 2);
    ASSERT_TRUE(runBossUntil(18, 1000));
    ASSERT_TRUE(runBossUntil(33, 400));
    // Hero 2 is put in the air before state 20 begins, so that the wait for a landing can be seen:
    // hero 1, on the ground, gets state 84 while the boss stays in 20 for as long as hero 2 is up.
    PlayerFANPTR->InAir = 1;
    ASSERT_TRUE(runBossUntil(20, 400));
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
    EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent2);
    for (int n = 0; n < 150; ++n)
        b.process();
    EXPECT_EQ(b.CurState, 20) << "hero 2 is still in the air";
    EXPECT_EQ(PlayerCPUPTR->NextState, 84);
    PlayerFANPTR->InAir = 0;
    ASSERT_TRUE(runBossUntil(21, 10));
    EXPECT_EQ(PlayerFANPTR->NextState, 84);
    EXPECT_EQ(EndFlag, 0);
    ASSERT_TRUE(runBossUntil(22, 101));
    EXPECT_EQ(EndFlag, 1);
}

TEST_F(OckingTest, TheEighthLightHitSinceTheLastArrivalMakesItFlyOff)
{
    Ocking& b = start();
    boss(200, 169, BaseHeight, 14);
    for (int n = 1; n <= 7; ++n) {
        lightHit(b);
        ASSERT_EQ(b.CurState, 50) << "hit " << n;
        EXPECT_EQ(b.hitsTaken, n);
    }
    // The eighth hit is given without the helper: two ticks must be enough to turn it into the
    // flight. The low four bits are then 4: closed to blows and to thunder.
    b.setAttacked(2, 0, 50);
    b.process();
    b.process();
    EXPECT_EQ(b.CurState, 5);
    EXPECT_EQ(b.Attribute & 0x0F, 4);
}

TEST_F(OckingTest, ThrowsGiveUpAfterFourOrSixWithOneHeroAndSevenOrElevenWithTwo)
{
    struct Case {
        bool both;
        char phase;
        int givesUpAfter;
    };
    for (const Case& c : {Case{false, 0, 4}, Case{false, 1, 6}, Case{true, 0, 7}, Case{true, 1, 11}}) {
        SCOPED_TRACE(testing::Message() << (c.both ? "two heroes" : "one hero") << ", phase " << int(c.phase));
        Ocking& b = start(true, c.both);
        place(1, 160, 170);
        if (c.both)
            place(2, 190, 150);
        // Tries the throw just before the limit and the one that reaches it. With a limit of 4, a
        // count of 2 becomes 3 and the boss lines up again, while a count of 3 reaches 4, so it
        // gives up and the count returns to 0.
        for (int before : {c.givesUpAfter - 2, c.givesUpAfter - 1}) {
            boss(300, 169, BaseHeight, 3).phase = c.phase;
            // Puts the throw at the moment of its decision, so that the single tick below makes
            // it.
            b.StateTime = 53;
            b.throwCount = before;
            b.process();
            if (before + 1 < c.givesUpAfter) {
                EXPECT_EQ(b.CurState, 9) << "lines up for throw " << before + 2;
                EXPECT_EQ(b.throwCount, before + 1);
            } else {
                // In phase 1 giving up may lead to state 10 as well as to state 1, so either is
                // accepted there.
                EXPECT_TRUE(b.CurState == 1 || (c.phase == 1 && b.CurState == 10)) << int(b.CurState);
                EXPECT_EQ(b.throwCount, 0);
            }
        }
        TearDown();
    }
}

TEST_F(OckingTest, TheBarCutsTheEnergyTo300BeforeTheRechargeAnd480After)
{
    Ocking& b = start();
    b.barShown = 1;
    for (auto [phase, energy, shown] : {std::tuple{0, 400, 300}, std::tuple{0, 250, 250}, std::tuple{1, 600, 480}}) {
        b.phase = static_cast<char>(phase);
        b.HP = energy;
        // show() changes HP itself and not just the bar: in phase 0 an energy of 400 becomes 300,
        // in phase 1 600 becomes 480, and 250 is under its limit and stays.
        b.show();
        EXPECT_EQ(b.HP, shown) << "phase " << phase << " energy " << energy;
    }
}

// The recharge flight of 198 ticks gives a point every 16th tick before the phase recharge and
// every 7th after it.
TEST_F(OckingTest, TheRechargeFlightGivesAPointPerSixteenTicksThenPerSeven)
{
    Ocking& b = start();
    place(1, 160, 170);
    // The divisions round down: 198 / 16 gives 12 points and 198 / 7 gives 28, so the boss ends at
    // 112 and 128.
    for (auto [phase, gained] : {std::pair{0, 198 / 16}, std::pair{1, 198 / 7}}) {
        boss(200, 169, BaseHeight + 80, 4).phase = static_cast<char>(phase);
        b.HP = 100;
        for (int t = 0; t < 198; ++t) {
            ASSERT_EQ(b.CurState, 4) << "phase " << phase << " tick " << t;
            b.process();
        }
        EXPECT_NE(b.CurState, 4);
        EXPECT_EQ(b.HP, 100 + gained) << "phase " << phase;
    }
}

TEST_F(OckingTest, TheDashHitsOneHeroATickAndFreezesAndThunderSendsItUpToItsMissiles)
{
    Ocking& b = start();
    // Both heroes stand on the same spot, so only the order of testing can decide which of them is
    // hit.
    Player* one = place(1, 240, 169);
    Player* two = place(2, 240, 169);
    const int oneHP = one->HP, twoHP = two->HP;
    boss(220, 169, BaseHeight, 11).Flip = 0;
    b.StateTime = 3;
    b.process();
    EXPECT_EQ(one->HP, oneHP - 18);
    EXPECT_EQ(two->HP, twoHP) << "hero 2 is not tested in the tick hero 1 was hit";
    EXPECT_EQ(b.dashHit, 1);
    EXPECT_EQ(b.AttackPause, 4);
    EXPECT_EQ(b.Attribute & 1, 0) << "the dash cannot be hit";
    const int x = b.X;
    // These four ticks use up the AttackPause of 4 set by the hit.
    for (int n = 0; n < 4; ++n)
        b.process();
    EXPECT_EQ(b.X, x) << "frozen for 4 ticks";

    // Thunder reaches the dash: bit 2 of its attribute is clear.
    ASSERT_EQ(b.Attribute & 4, 0);
    b.setThunderAttacked(5);
    b.process();
    EXPECT_EQ(b.CurState, 75);
    ASSERT_TRUE(runBossUntil(5, 30));
    // The run stops in the tick that enters the flight, so its time is still 0; nextState 2 is
    // where the flight leads.
    EXPECT_EQ(b.StateTime, 0);
    EXPECT_EQ(b.nextState, 2);
}

TEST_F(OckingTest, AHeroLandingOnItsTopGivesTheLightHit)
{
    Ocking& b = start();
    boss(200, 169, BaseHeight, 14);
    // The request is written by hand in place of a hero's landing. The first tick enters state 73
    // and the second turns it into the light hit, which counts towards hitsTaken like a blow.
    b.NextState = 73;
    b.process();
    ASSERT_EQ(b.CurState, 73);
    b.process();
    EXPECT_EQ(b.CurState, 50);
    EXPECT_EQ(b.hitsTaken, 1);
    EXPECT_EQ(b.CurFrame, 397);
    ASSERT_TRUE(runBossUntil(14, 30)) << "it recovers as from any light hit";
}

TEST_F(OckingTest, ItLandsOnTheSideAwayFromTheHeroesAtTheDepthOfTheNearerOne)
{
    struct Case {
        const char* name;
        bool both;
        int x1, y1, x2, y2;
        bool right;
        int landY;
    };
    const Case cases[] = {
        {"both left of the centre", true, 100, 150, 150, 180, true, 180},
        {"both right of the centre", true, 300, 150, 260, 180, false, 180},
        {"a lone hero right", false, 300, 160, 0, 0, false, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ocking& b = start(true, c.both);
        place(1, c.x1, c.y1);
        if (c.both)
            place(2, c.x2, c.y2);
        // From x 224 the nearer hero in the first case is the one at 150, 74 pixels away against
        // 124, so the landing depth is his 180.
        boss(224, 190, 410, 8);
        b.prepareLand();
        // Speeds are in 256ths of a pixel per tick and the fall is reckoned as 42 ticks. A speed
        // of 671 gives 28182 / 256 = 110 pixels, which from 224 reaches 334, the near end of the
        // right-hand range.
        const int landX = b.X + b.WalkSpeedX * 42 / 256;
        EXPECT_EQ(b.Flip, c.right ? 1 : 0);
        if (c.right) {
            EXPECT_GE(landX, 334);
            EXPECT_LE(landX, 350);
        } else {
            EXPECT_GE(landX, 76);
            EXPECT_LE(landX, 93);
        }
        // A difference of 1 is allowed because the whole-number speed and division lose fractions
        // of a pixel.
        EXPECT_NEAR(b.Y + b.WalkSpeedY * 42 / 256, c.landY, 1);
        EXPECT_EQ(b.landHeight, 410);
        TearDown();
    }
}

}  // namespace

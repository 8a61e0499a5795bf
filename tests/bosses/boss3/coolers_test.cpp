// The coolers and the alarm lamp: the spin-up, the hit, the blowing and its wind, the flicker of
// a damaged cooler, the breaking and the flying fan.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actors/process_lists.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "scripts/kit/script_slots.h"
#include "tests/bosses/boss3/boss3_fixture.h"

namespace {

using boss3test::Boss3Fixture;

// The tests drive single parts of the machine, either through an object's own process() or by
// running BackList and EffectList by hand, so a cooler's ticks can be counted without the rest of
// the stage moving.
class Coolers : public Boss3Fixture {
protected:
    // The stage's coolers alone on their lists: the boss, the ports and the scripts are gone.
    Boss3& bare()
    {
        enterStage();
        Boss3* b = boss();
        // EXPECT_NE rather than ASSERT_NE, since the latter returns without a value and cannot
        // stand in a function that returns a reference.
        EXPECT_NE(b, nullptr);
        return *b;
    }
    static void running(Cooler& c)
    {
        // Skips the spin-up by setting its end state directly. Energy and the blowing fields keep
        // the values they had.
        c.Active = 1;
        c.State = 2;
    }
};

TEST_F(Coolers, TheSpinUpStepsComeEverFasterUntilTheCoolerRuns)
{
    Cooler& c = *bare().CoolerA;
    c.Active = 1;
    c.process();
    ASSERT_EQ(c.State, 1);
    std::vector<int> waits;
    int last = 0, index = c.ColourIndex;
    for (int tick = 1; tick < 2000 && c.State == 1; ++tick) {
        c.process();
        if (c.ColourIndex != index) {
            EXPECT_EQ(c.ColourIndex - index, 9) << "eight colours and one place on";
            index = c.ColourIndex;
            // Counts the ticks between two steps without the step's own. The first step on tick 51
            // gives 50, the next on tick 97 gives 97 - 51 - 1 = 45, and a 0 means steps on
            // neighbouring ticks. The nineteen steps take 351 + 19 = 370 ticks.
            waits.push_back(tick - last - 1);
            last = tick;
        }
    }
    const std::vector<int> expected = {50, 45, 40, 35, 30, 27, 24, 21, 18, 15, 12, 10, 8, 6, 4, 3, 2, 1, 0};
    EXPECT_EQ(waits, expected);
    EXPECT_EQ(c.State, 2);
}

// The threshold follows the running timer counter, read anew on every tick.
TEST_F(Coolers, AHitCoolerBlowsAfterAThresholdSetByTheTimerForFourHundredTicks)
{
    for (int timer : {0, 37, 98}) {
        SCOPED_TRACE(timer);
        Cooler& c = *bare().CoolerB;
        running(c);
        CurTimeCount = timer;
        c.setAttacked(5, 0, 0);
        EXPECT_EQ(c.State, 3);
        int blowAt = -1, calmAt = -1;
        for (int tick = 1; tick < 1000 && calmAt < 0; ++tick) {
            c.process();
            if (tick == 11) {
                EXPECT_EQ(c.State, 2) << "ten ticks of recoil";
            }
            if (blowAt < 0 && c.Blowing) {
                blowAt = tick;
                // Compared with the counter as it stands now, not with the value set above, as it
                // may have moved on meanwhile. At a steady 37 the cooler blows on tick 157, and 98
                // gives 218.
                EXPECT_EQ(blowAt, CurTimeCount % 100 + 120);
            }
            if (blowAt >= 0 && !c.Blowing)
                calmAt = tick;
        }
        EXPECT_GE(blowAt, 120);
        EXPECT_LE(blowAt, 219);
        // Blowing is seen on the tick it starts and on the 400 after it. A start on tick 120
        // therefore gives a first calm tick of 521.
        EXPECT_EQ(calmAt - blowAt, 401);
        TearDown();
    }
}

TEST_F(Coolers, TheWindPushesHeroesLeftByDistanceBands)
{
    Cooler& c = *bare().CoolerA;
    const int hw = PlayerCPUPTR->HalfWidth;
    struct Case {
        int left;  // the hero's left edge, relative to the cooler's x
        int push;
    };
    // The pairs sit on both sides of each band's edge: full push below 100 pixels, half of it up
    // to 199, a quarter up to 349 and none from 350. The last case has the hero's left edge beyond
    // the cooler's x, where the push is still full.
    for (const Case& k : {Case{-99, 512}, Case{-100, 256}, Case{-199, 256}, Case{-200, 128}, Case{-349, 128},
                          Case{-350, 0}, Case{40, 512}}) {
        SCOPED_TRACE(k.left);
        // place() takes the hero's centre, so the half width is added to bring the left edge to
        // the wanted distance.
        place(1, c.X + k.left + hw, 250);
        c.scanBlow();
        // FixedX counts in 1/256 of a pixel, so 512 is two pixels a call. A push to the left
        // lowers it, which makes the difference positive.
        EXPECT_EQ((c.X + k.left + hw) * 256 - PlayerCPUPTR->FixedX, k.push);
    }
    place(1, c.X - 50 + hw, 250);
    PlayerCPUPTR->Attribute = 0;
    c.scanBlow();
    EXPECT_EQ(PlayerCPUPTR->FixedX, (c.X - 50 + hw) * 256) << "a hero that cannot be hit stands firm";
}

TEST_F(Coolers, ADamagedCoolerFlickersOnlyBelow100Energy)
{
    struct Case {
        int cooler, damage;
        bool flickers;
    };
    // CoolerC has 125 energy and CoolerA 240, so each pair leaves 100 and then 99, the last value
    // without the flicker and the first with it.
    for (const Case& k : {Case{2, 25, false}, Case{2, 26, true}, Case{0, 140, false}, Case{0, 141, true}}) {
        SCOPED_TRACE(testing::Message() << k.cooler << " " << k.damage);
        Boss3& b = bare();
        Cooler& c = k.cooler == 0 ? *b.CoolerA : *b.CoolerC;
        running(c);
        // Taken off directly, because setAttacked would also put the cooler into its recoil.
        c.Energy -= k.damage;
        int flickers = 0;
        // Twenty ticks cover two whole rounds of the flicker, so the total is 2 * 6 = 12 wherever
        // in the round it starts.
        for (int tick = 0; tick < 20; ++tick) {
            c.process();
            flickers += c.CurFrame == 77;
        }
        EXPECT_EQ(flickers, k.flickers ? 12 : 0) << "six in every ten ticks";
        TearDown();
    }
}

TEST_F(Coolers, ABrokenCoolerGoesOnItsFourthTickAndItsFanFliesOffForAboutFortyMore)
{
    Boss3& b = bare();
    Cooler* c = b.CoolerA;
    // Kept apart because the cooler goes first. Once an object has left its list its pointer
    // serves just for the lookup, which is why Broken is read below while goneAt is still unset.
    CoolerShow* fan = c->Picture;
    running(*c);
    // The blow equals CoolerA's whole energy. 240 does not fit a signed char, hence the cast.
    c->setAttacked(static_cast<char>(240), 0, 0);
    ASSERT_EQ(c->State, 4);
    int goneAt = -1, fanGoneAt = -1;
    for (int tick = 1; tick < 200 && fanGoneAt < 0; ++tick) {
        BackList.processList();
        EffectList.processList();
        if (goneAt < 0 && !listed(BackList, c))
            goneAt = tick;
        if (fanGoneAt < 0 && !listed(EffectList, fan))
            fanGoneAt = tick;
        if (goneAt < 0) {
            EXPECT_EQ(c->Broken, 1);
        }
    }
    EXPECT_EQ(goneAt, 4);
    EXPECT_GE(fanGoneAt - goneAt, 38);
    EXPECT_LE(fanGoneAt - goneAt, 44);
}

// Two heroes jabbing a breaking cooler keep restarting its count: the fan flies off and is freed
// while the cooler still breaks. The cooler must leave its picture alone by then.
TEST_F(Coolers, ACoolerHitEverySecondTickWhileBreakingOutlivesItsFanSafely)
{
    Boss3& b = bare();
    Cooler* c = b.CoolerC;
    CoolerShow* fan = c->Picture;
    running(*c);
    c->setAttacked(static_cast<char>(125), 0, 0);
    for (int tick = 1; tick <= 80; ++tick) {
        BackList.processList();
        EffectList.processList();
        // A breaking cooler needs four ticks to go, so a blow on every second one keeps it
        // standing for all 80, well beyond the time its fan takes to fly off.
        if (tick % 2 == 0)
            c->setAttacked(1, 0, 0);
    }
    EXPECT_FALSE(listed(EffectList, fan));
    ASSERT_TRUE(listed(BackList, c));
    // With the blows over, the count runs through and the cooler goes within the usual four ticks,
    // now without a fan.
    for (int tick = 0; tick < 4; ++tick)
        BackList.processList();
    EXPECT_FALSE(listed(BackList, c));
}

// The fans are heard on mixer channel 0 and the blowing on channel 3, each started only while
// its channel is silent.
TEST_F(Coolers, TheFansAreHeardOnChannel0AndTheirBlowingOnChannel3)
{
    enterStage(true, false, true);
    Cooler& c = *boss()->CoolerA;
    ASSERT_NE(sampleOf(85), nullptr);
    // If both numbers gave the same sample, the checks below could not tell the switch-on from the
    // hum.
    ASSERT_NE(sampleOf(85), sampleOf(86));
    c.Active = 1;
    c.process();
    ASSERT_EQ(c.State, 1);
    EXPECT_EQ(playingOn(0), sampleOf(85)) << "the switch-on";
    c.process();
    EXPECT_EQ(playingOn(0), sampleOf(85)) << "the hum waits for the channel";
    SBChStop(0);
    c.process();
    EXPECT_EQ(playingOn(0), sampleOf(86)) << "the hum of the spinning fan";

    running(c);
    // Sets the blowing going by hand, without a hit and the wait of 120 ticks or more that follows
    // it.
    c.Blowing = 1;
    c.BlowTime = 400;
    SBChStop(0);
    c.process();
    EXPECT_EQ(playingOn(0), sampleOf(86));
    EXPECT_EQ(playingOn(3), sampleOf(87)) << "the wind";
}

TEST_F(Coolers, TheLampBlinksFastFor120TicksThenSlowly)
{
    RedAlert& lamp = *bare().Alert;
    // Mode 2 is the fast blinking and 1 the slow. With the count started from 0, the mode must
    // hold for 119 ticks and change on the 120th.
    lamp.Mode = 2;
    lamp.StateCount = 0;
    for (int tick = 0; tick < 119; ++tick)
        lamp.process();
    EXPECT_EQ(lamp.Mode, 2);
    lamp.process();
    EXPECT_EQ(lamp.Mode, 1);
}

}  // namespace

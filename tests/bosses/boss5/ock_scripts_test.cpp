/*
 * Plays the stage's intro, background drift and end scene by calling their process() directly,
 * often after setting `step` and `done` by hand to reach one moment of a script. A script speaks
 * by putting a TalkBox on EffectList and moves the actors by writing their NextState. A raised
 * `done` lets it go on, and the next balloon clears the flag again. The tests therefore check the
 * list, the flag and the pending states together.
 */
#include <gtest/gtest.h>

#include "engine/video/tile_renderer.h"
#include "tests/bosses/boss5/boss5_fixture.h"
#include "world/effects/talk_box.h"

namespace {

using boss5test::Boss5Test;

class OckScripts : public Boss5Test {
protected:
    // Returns the first balloon on the list, so an old one has to be deleted before a new one is
    // looked for.
    static TalkBox* balloon()
    {
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            if (auto* t = dynamic_cast<TalkBox*>(e))
                return t;
        return nullptr;
    }
};

TEST_F(OckScripts, TheHeroesTalkPartsGoToHero2ThenHero1OrBothToALoneHero)
{
    struct Case {
        const char* name;
        bool cpu, fan;
        int first, second;
    };
    for (const Case& c : {Case{"both", true, true, 2, 1}, Case{"hero 1 alone", true, false, 1, 1},
                          Case{"hero 2 alone", false, true, 2, 2}}) {
        SCOPED_TRACE(c.name);
        enterWith(c.cpu, c.fan);
        beginIntro();
        OckStageControl& s = *intro();
        auto hero = [](int n) { return n == 1 ? static_cast<Player*>(PlayerCPUPTR) : static_cast<Player*>(PlayerFANPTR); };
        for (auto [step, speaker] : {std::pair{3, c.first}, std::pair{8, c.second}}) {
            // Cleared first, so that the 85 found below can only come from this step.
            hero(speaker)->NextState = 0;
            s.step = static_cast<char>(step);
            // Raising `done` takes the place of the previous balloon finishing; without it the
            // script would have to be played up to this step.
            s.done = 1;
            s.process();
            EXPECT_EQ(hero(speaker)->NextState, 85) << "step " << step;
            EXPECT_EQ(s.step, step + 1);
            ASSERT_NE(balloon(), nullptr);
            EXPECT_EQ(balloon()->ScreenY, 150);
            EXPECT_EQ(s.done, 0) << "the new balloon clears the flag";
            EffectList.delList();
        }
        // Ends this case's stage before the next enterWith. The framework calls TearDown once more
        // after the test, so it has to bear running twice.
        TearDown();
    }
}

TEST_F(OckScripts, TheIntroWaits180TicksBeforeTheFirstBalloonAndTheBossTalks)
{
    enterWith(true, true);
    beginIntro();
    OckStageControl& s = *intro();
    for (int n = 0; n < 180; ++n)
        s.process();
    // The wait is over and the step is already 1, but the balloon comes only with the 181st call,
    // which acts on that step.
    EXPECT_EQ(s.step, 1);
    EXPECT_EQ(balloon(), nullptr);
    s.process();
    EXPECT_EQ(s.step, 2);
    ASSERT_NE(balloon(), nullptr);
    EXPECT_EQ(balloon()->First, 0);
    EXPECT_EQ(balloon()->Last, 24);
    EXPECT_EQ(BossOckPTR->NextState, 15);
}

TEST_F(OckScripts, TheBackgroundEasesAfterTheBossAndItsOffsetStaysInItsRange)
{
    enterWith(true, false);
    beginIntro();
    BadakControl drift;
    // With the boss held at the far left corner the drift is driven to its limit on that side.
    BossOckPTR->X = 0;
    BossOckPTR->Y = 0;
    int lowest = 1000, highest = -1000, lowestIndex = 34, fastest = 0;
    for (int n = 0; n < 30000; ++n) {
        drift.process();
        lowestIndex = std::min(lowestIndex, drift.xIndex);
        fastest = std::min(fastest, drift.dx);
        lowest = std::min(lowest, _BackX);
        highest = std::max(highest, _BackX);
        ASSERT_GE(_BackY, 0);
        ASSERT_LT(_BackY, 200);
    }
    EXPECT_EQ(lowestIndex, 0);
    EXPECT_EQ(fastest, -24) << "its fastest drift to the left";
    // The offset keeps to 16..335, a span of 320 values, as _BackY keeps to the 200 values 0..199.
    EXPECT_GE(lowest, 16);
    EXPECT_LE(highest, 335);
    EXPECT_LE(drift.x, 1) << "the drift is held at the left edge";
}

TEST_F(OckScripts, TheEndScenePlacesEveryoneFadesInAndOutAndSetsEndFlag)
{
    enterWith(true, true);
    beginIntro();
    // Set beforehand, so that the 0 checked below shows that building the end scene hides the bar.
    BossOckPTR->barShown = 1;
    OckStageEndControl end;
    EXPECT_EQ(PlayerCPUPTR->X, 125);
    EXPECT_EQ(PlayerCPUPTR->Y, 169);
    EXPECT_EQ(PlayerFANPTR->X, 133);
    EXPECT_EQ(PlayerFANPTR->Y, 154);
    EXPECT_EQ(PlayerCPUPTR->Flip, 0);
    EXPECT_EQ(PlayerFANPTR->Flip, 0);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
    EXPECT_EQ(BossOckPTR->FixedX, 260 * 256);
    EXPECT_EQ(BossOckPTR->FixedY, 150 * 256);
    EXPECT_EQ(BossOckPTR->barShown, 0);

    for (int n = 0; n < 100; ++n)
        end.process();
    EXPECT_EQ(end.step, 1);
    end.process();
    EXPECT_EQ(end.step, 2) << "101 ticks of fade-in";
    EXPECT_EQ(BossOckPTR->NextState, 23);
    end.step = 6;
    end.done = 1;
    end.process();
    EXPECT_EQ(end.step, 14);
    EXPECT_EQ(BossOckPTR->NextState, 24);
    int ticks = 0;
    // The call that returns 0 is not counted by the loop, hence the 1 added below: 201 counted
    // calls make 202 ticks.
    while (end.process() == 1 && ticks < 1000)
        ++ticks;
    EXPECT_EQ(ticks + 1, 202) << "202 ticks of fade-out";
    EXPECT_EQ(EndFlag, 1);
}

}  // namespace

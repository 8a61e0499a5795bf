// The scenes around the fourth boss: the walk-in and its standing ticks, the talk pages under
// Enter, the reward page, the end's wait for grounded heroes and the boss's pose, and the wait for
// the rewards before the stage ends.
#include <gtest/gtest.h>

#include "bosses/boss2/boss2_script.h"
#include "engine/input/keyboard.h"
#include "scripts/kit/script_heroes.h"
#include "tests/bosses/boss4/boss4_fixture.h"
#include "tests/fixtures/dataset/bosses/dataset_boss4.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/keys/key_items.h"
#include "world/stage_state.h"

namespace {

using boss4test::Boss4Test;
using boss4test::kEnter;

class Boss4Scripts : public Boss4Test {
protected:
    static bool everyLiveHeroStands()
    {
        for (int n : {1, 2})
            if (ScriptHero h = hero(n); h.isLive() && h.object->CurState != 1)
                return false;
        return true;
    }
    static int specialKeys()
    {
        int n = 0;
        for (Itemactor* i = ItemList.head; i != nullptr; i = i->next)
            n += dynamic_cast<SpecialKey*>(i) != nullptr;
        return n;
    }
    // The scene put on page `page` of its talk, at the page's first tick.
    static void onPage(Boss4Scene& s, int page)
    {
        s.step = 5;
        s.page = static_cast<char>(page);
        s.StateCount = 0;
    }
};

TEST_F(Boss4Scripts, TheHeroesWalkToTheirMarksAndStandSixTicksBeforeThePan)
{
    struct Case {
        bool cpu, fan;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "cpu " << c.cpu << " fan " << c.fan);
        enterWith(c.cpu, c.fan);
        ControlBoss4Event1* s = intro();
        ASSERT_NE(s, nullptr);
        int standing = 0;
        for (int n = 0; n < 2000 && s->step < 4; ++n) {
            const char before = s->step;
            tick();
            if (before == 3 && everyLiveHeroStands())
                ++standing;
        }
        ASSERT_EQ(s->step, 4);
        EXPECT_EQ(standing, 6);
        // A lone hero takes the first mark, whichever hero it is.
        Player* first = c.cpu ? static_cast<Player*>(PlayerCPUPTR) : static_cast<Player*>(PlayerFANPTR);
        EXPECT_EQ(first->X, 272);
        EXPECT_EQ(first->Y, 312);
        if (c.cpu) {
            EXPECT_EQ(PlayerFANPTR->X, 239);
            EXPECT_EQ(PlayerFANPTR->Y, 341);
        }
        for (int n : {1, 2})
            if (ScriptHero h = hero(n); h.isLive()) {
                EXPECT_TRUE(h.held()) << n;
                EXPECT_EQ(h.object->Flip, 0) << n;
            }
        TearDown();
    }
}

// One press while a page writes itself out jumps 28 frames on (to the last frame of a page of up
// to 29); the next press turns the page. Enter is taken back each time.
TEST_F(Boss4Scripts, EnterCompletesAShortPageAtOnceAndTurnsItWithASecondPress)
{
    struct Case {
        bool end;
        int page, frameAfterPress;
    };
    const Case cases[] = {
        {false, 0, 15},  // 16 frames: complete
        {true, 34, 980}, // 29 frames: its last one
        {true, 29, 858}, // 35 frames: 28 on
    };
    enterWith(true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page);
        Boss4Scene& s = c.end ? static_cast<Boss4Scene&>(*ending()) : *intro();
        onPage(s, c.page);
        s.process();
        setKey(kEnter, 1);
        s.process();
        EXPECT_EQ(checkKey(kEnter), 0);
        EXPECT_EQ(s.page, c.page);
        EXPECT_EQ(s.CurFrame, c.frameAfterPress);
        setKey(kEnter, 1);
        s.process();
        EXPECT_EQ(s.page, c.page + 1);
        EXPECT_EQ(s.StateCount, 0);
    }
}

TEST_F(Boss4Scripts, TheEndTalkShowsItsTwoHeroFramesOnlyWithBothInPlay)
{
    struct Case {
        int page, one, both;
    };
    const Case cases[] = {{5, 193, 219},  {6, 247, 247},  {10, 317, 350}, {16, 484, 507},
                          {17, 529, 554}, {20, 618, 632}, {21, 648, 671}};
    for (bool both : {false, true}) {
        enterWith(true, both);
        for (const Case& c : cases) {
            onPage(*ending(), c.page);
            ending()->process();
            EXPECT_EQ(ending()->CurFrame, both ? c.both : c.one) << "page " << c.page << " both " << both;
        }
        TearDown();
    }
}

TEST_F(Boss4Scripts, TheRewardPageCannotBeSkippedAndLaysTheKeyOnItsThirtySixthTick)
{
    enterWith(true, true);
    ControlBoss4Event2* s = ending();
    onPage(*s, 26);
    int keyTick = 0;
    for (int t = 0; t < 93; ++t) {
        setKey(kEnter, 1);
        s->process();
        ASSERT_EQ(s->page, 26) << t;
        EXPECT_EQ(checkKey(kEnter), 0) << "Enter is cleared on the page that ignores it";
        if (t == 0) {
            EXPECT_EQ(MegaPTR->NextState, 121);
        }
        if (keyTick == 0 && specialKeys() == 1)
            keyTick = t;
    }
    EXPECT_EQ(keyTick, 36);
    EXPECT_EQ(specialKeys(), 1);
    s->process();
    EXPECT_EQ(s->page, 27);
    EXPECT_EQ(s->StateCount, 1) << "page 27 begins one tick on";
}

TEST_F(Boss4Scripts, TheEndWaitsForGroundedHeroesAboveHeight370AndForTheBossesPose)
{
    using namespace fixtures;
    enterWith(true, true);
    ControlBoss4Event2* s = ending();
    s->process();
    EXPECT_EQ(s->step, 0) << "the fight goes on";
    MegaPTR->CurState = 118;
    s->process();
    ASSERT_EQ(s->step, 1);

    placeHero(1, 200, 320)->InAir = 0;
    Player* fan = placeHero(2, 520, 250);
    ASSERT_LE(fan->Z, 370) << "the pit of the data set";
    s->process();
    EXPECT_EQ(s->step, 1) << "hero 2 down in the pit";
    placeHero(2, 240, 330);
    fan->InAir = 1;
    s->process();
    EXPECT_EQ(s->step, 1) << "hero 2 in the air";
    fan->InAir = 0;
    s->process();
    ASSERT_EQ(s->step, 2) << PlayerCPUPTR->Z << " " << fan->Z << " " << int(PlayerCPUPTR->InAir);
    EXPECT_TRUE(hero(1).held());
    EXPECT_TRUE(hero(2).held());

    // The pan stands on its target but the talk waits for the boss's stagger to end.
    s->step = 4;
    ViewX = s->viewTargetX;
    ViewY = s->viewTargetY;
    MegaPTR->CurState = 116;
    s->process();
    EXPECT_EQ(s->step, 4);
    MegaPTR->CurState = 113;
    s->process();
    EXPECT_EQ(s->step, 5);
    EXPECT_EQ(s->page, 0);
}

TEST_F(Boss4Scripts, AfterTheTalkTheBossBurstsAndTheStageEnds251TicksAfterTheLastReward)
{
    enterWith(true, true);
    ControlBoss4Event2* s = ending();
    freezeLive({s->cpuReady, s->fanReady});
    Stage6SAVE[23] = 1;
    onPage(*s, 35);
    s->process();
    ASSERT_EQ(s->step, 6);
    s->process();
    EXPECT_EQ(s->step, 7);
    EXPECT_EQ(Stage6SAVE[23], 0);
    EXPECT_EQ(BS4stageViewFlag, 1);
    EXPECT_EQ(MegaPTR->NextState, 120);
    EXPECT_FALSE(hero(1).held());
    EXPECT_FALSE(hero(2).held());

    // A gem or the key holds the end; an energy item does not.
    ItemList.addActor(new Gem(300, 330, 0, 1));
    ItemList.addActor(new SpecialKey(340, 321, 0, 0, &Stage1SAVE[15]));
    for (int t = 0; t < 5; ++t)
        s->process();
    EXPECT_EQ(s->step, 7);
    ItemList.delList();
    ItemList.addActor(new ItemEnergy2(370, 319, 0, nullptr));
    s->process();
    ASSERT_EQ(s->step, 8);
    for (int t = 1; t <= 250; ++t)
        ASSERT_EQ(s->process(), 1) << t;
    EXPECT_EQ(Boss4StageOver, 0);
    EXPECT_EQ(s->process(), 0);
    EXPECT_EQ(Boss4StageOver, 1);
}

}  // namespace

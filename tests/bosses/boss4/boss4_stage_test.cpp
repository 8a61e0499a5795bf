#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "bosses/boss2/boss2_script.h"
#include "enemies/enemy_info.h"
#include "engine/input/keyboard.h"
#include "engine/system/run_settings.h"
#include "engine/maps/zmap.h"
#include "scripts/stage6/snow_weather.h"
#include "tests/bosses/boss4/boss4_fixture.h"
#include "objects/items/item_base.h"
#include "objects/items/pickups.h"
#include "objects/keys/key_items.h"
#include "play/stage_services.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using boss4test::Boss4Test;
using boss4test::kEnter;
using bosstest::kF2;

// Every state the boss has.
const std::set<int> kStates = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 20, 21, 25, 28, 29, 30, 31,
                               50, 51, 52, 53, 54, 55, 70, 71, 72, 73, 74, 75, 79, 80, 101, 102, 103, 104, 105,
                               106, 107, 108, 110, 112, 113, 116, 117, 118, 119, 120, 121};

class Boss4Stage : public Boss4Test {
protected:
    template <class Scene>
    bool untilStep(int step, int most = 4000)
    {
        for (int n = 0; n < most && end() == BossPass::Go; ++n) {
            Scene* s = scene<Scene>();
            if (s == nullptr || s->step >= step)
                return true;
            tick();
        }
        return false;
    }
    // Enter pressed and let go until the scene is past its talk.
    template <class Scene>
    bool talkThrough(int most = 8000)
    {
        for (int n = 0; n < most && end() == BossPass::Go; ++n) {
            Scene* s = scene<Scene>();
            if (s == nullptr || s->step > 5)
                return true;
            n % 2 ? release(kEnter) : press(kEnter);
            tick();
        }
        release(kEnter);
        return false;
    }
};

TEST_F(Boss4Stage, InitBuildsTheBossAndBothScenesAndTargetsTheLoneHero2)
{
    enterWith(false, true);
    EXPECT_EQ(CDTrackNumber, 14);
    EXPECT_EQ(BS4stageViewFlag, 0);
    EXPECT_EQ(Boss4StageOver, 0);
    ASSERT_NE(MegaPTR, nullptr);
    EXPECT_EQ(EnemyList.head, MegaPTR);
    EXPECT_EQ(enemyInfoSlot(1)->actor, MegaPTR);
    EXPECT_EQ(MegaPTR->X, 378);
    EXPECT_EQ(MegaPTR->Y, 319);
    EXPECT_EQ(MegaPTR->HP, 600);
    EXPECT_EQ(MegaPTR->CurState, 117) << "the intro's talking pose";
    EXPECT_EQ(MegaPTR->Flip, 1);
    EXPECT_EQ(MegaPTR->Partner, PlayerFANPTR);
    Effectactor* e = EffectList.head;
    ASSERT_NE(dynamic_cast<ControlBoss4Event1*>(e), nullptr);
    ASSERT_NE(dynamic_cast<ControlBoss4Event2*>(e->next), nullptr);
    EXPECT_EQ(e->Y, 10000);
    // The footprint trails of hero 1 and hero 2, then the storm.
    std::vector<int> trails;
    int weather = 0;
    for (Enemycontrol* c = ControlList.head; c != nullptr; c = c->next) {
        if (auto* t = dynamic_cast<Snow_StepPrints_Control*>(c))
            trails.push_back(t->HeroNumber);
        weather += dynamic_cast<Snow_Control*>(c) != nullptr;
    }
    EXPECT_EQ(trails, (std::vector<int>{1, 2}));
    EXPECT_EQ(weather, 1);
    EXPECT_EQ(WeatherByControl, 3) << "the stage's storm";
    TearDown();

    enterWith(true, true);
    EXPECT_EQ(MegaPTR->Partner, PlayerCPUPTR);
}

// Of two heroes only the one that stepped onto stage 6's warp field comes in frozen, its mark
// still where it stood on the field; hero 1's warp ends two ticks before hero 2's. The heroes
// wait where they come out, so the intro finds both standing and begins, keys untouched.
TEST_F(Boss4Stage, AHeroFrozenByTheWarpFieldWaitsWhereItComesOutForTheIntro)
{
    for (int frozen : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "hero " << frozen << " stepped onto the field");
        boot();
        bosstest::buildHeroes(true, true);
        CPUIsLive = FANIsLive = 1;
        initCurStateFuncPTR();
        HeroStateFunc* table = frozen == 1 ? CPUCurStateFuncPTR : FANCurStateFuncPTR;
        table[1] = frozen == 1 ? CPU_StandEvent : FAN_StandEvent;
        table[2] = frozen == 1 ? CPU_WalkEvent : FAN_WalkEvent;
        (frozen == 1 ? EventCPUx : EventFANx) = 612;
        (frozen == 1 ? EventCPUy : EventFANy) = 1155;
        enter(bossStageRow(4), loadBoss4Stage);
        ASSERT_TRUE(untilStep<ControlBoss4Event1>(4, 600)) << "step " << int(intro()->step);
        EXPECT_EQ(PlayerCPUPTR->X, 272);
        EXPECT_EQ(PlayerFANPTR->X, 239);
        TearDown();
    }
}

// The two debug keys: F2 in a game frame ends the program at once; a quit confirmed while F6 is
// held leads to the special room with the boss stage taken down.
TEST_F(Boss4Stage, F2EndsTheProgramAndAQuitWithF6HeldLeadsToTheSpecialRoom)
{
    enterWith(true, false);
    tick(3);
    press(kF2);
    tick();
    ASSERT_EQ(end(), BossPass::EndProgram);
    EXPECT_EQ(result(), 0);
    TearDown();

    enterWith(true, false, "900 press F6\n1000 press F12\n1000 press Esc\n1040 release F12\n1045 release Esc\n" +
                               stagetest::stroke(1400, "Enter"));
    for (int t = 0; t < 2000 && end() == BossPass::Go; ++t)
        tick();
    ASSERT_EQ(end(), BossPass::Quit);
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[14]);
    EXPECT_EQ(StartPoint, 0);
    EXPECT_EQ(MegaPTR, nullptr);
    EXPECT_EQ(EnemyList.head, nullptr);
}

// From the warp's end through the intro, a seeded fight, the defeat and the end talk to stage 6.
TEST_F(Boss4Stage, PlaysFromTheIntroThroughTheFightAndTheEndToStage6)
{
    struct Case {
        bool cpu, fan;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "cpu " << c.cpu << " fan " << c.fan);
        enterWith(c.cpu, c.fan);
        Stage1SAVE[15] = 1;
        Stage6SAVE[23] = 1;
        Player* speaker = c.cpu ? static_cast<Player*>(PlayerCPUPTR) : static_cast<Player*>(PlayerFANPTR);
        ASSERT_TRUE(untilStep<ControlBoss4Event1>(5));
        EXPECT_EQ(speaker->X, 272);
        EXPECT_EQ(speaker->Y, 312);
        EXPECT_EQ(ViewX, 132);
        EXPECT_EQ(ViewY, 119);
        ASSERT_TRUE(talkThrough<ControlBoss4Event1>());
        tick(2);
        EXPECT_EQ(intro(), nullptr);
        EXPECT_EQ(BS4stageViewFlag, 1);

        std::set<int> seen;
        const int played = seededFight(3000, 7, [&] {
            if (MegaPTR == nullptr || !kStates.count(MegaPTR->CurState))
                return false;
            seen.insert(MegaPTR->CurState);
            return true;
        });
        ASSERT_EQ(played, 3000) << testing::PrintToString(seen);
        EXPECT_GE(seen.size(), 6u) << testing::PrintToString(seen);

        // Beaten: he vanishes, comes back at the spot of the end scene and the talk begins.
        MegaPTR->HP = 0;
        MegaPTR->NextState = 10;
        const bool reached = untilStep<ControlBoss4Event2>(5);
        ASSERT_TRUE(reached) << "step " << (ending() ? int(ending()->step) : -1) << " boss "
                             << (MegaPTR ? int(MegaPTR->CurState) : -1) << " heroes "
                             << (PlayerCPUPTR ? PlayerCPUPTR->Z : 0) << "/" << int(PlayerCPUPTR ? PlayerCPUPTR->InAir : 0)
                             << " " << PlayerFANPTR->Z << "/" << int(PlayerFANPTR->InAir) << " " << PlayerFANPTR->CurState;
        ASSERT_NE(ending(), nullptr);
        EXPECT_EQ(MegaPTR->X, 378);
        EXPECT_EQ(MegaPTR->Y, 319);
        EXPECT_EQ(MegaPTR->Flip, 1);
        ASSERT_TRUE(talkThrough<ControlBoss4Event2>());
        tick();
        EXPECT_EQ(Stage6SAVE[23], 0);
        ASSERT_EQ(ControlItemRemain(), 1) << "the key lies there";

        // The key taken by the speaking hero's own pick-up scan.
        pickUpRewards(speaker);
        ASSERT_EQ(ControlItemRemain(), 0);
        EXPECT_EQ(Stage1SAVE[15], 0) << "the boss-4 key takes the stage-1 key's byte";
        int ticks = 0;
        while (end() == BossPass::Go && ticks < 600) {
            tick();
            ++ticks;
        }
        ASSERT_EQ(end(), BossPass::Leave);
        EXPECT_NEAR(ticks, 251, 2);
        EXPECT_EQ(MainProcessPTR, ProcessPTR[10]);
        EXPECT_EQ(StartPoint, 1);
        EXPECT_EQ(MegaPTR, nullptr);
        TearDown();
    }
}

}  // namespace

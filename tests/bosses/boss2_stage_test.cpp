#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "bosses/boss2/boss2_script.h"
#include "bosses/boss2/boss2_stage.h"
#include "bosses/boss2/motor_boss.h"
#include "bosses/boss_stage.h"
#include "enemies/enemy_info.h"
#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "heroes/hero_states.h"
#include "heroes/player.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/fixtures/dataset/bosses/dataset_boss2.h"
#include "objects/items/gems.h"
#include "objects/items/item_base.h"
#include "objects/items/pickups.h"
#include "objects/keys/key_items.h"
#include "world/stage_state.h"
#include "world/stage_table.h"
#include "objects/terrain/elevators.h"
#include "objects/terrain/scenery.h"

namespace {

using bosstest::BossFixture;
using bosstest::buildHeroes;

using bosstest::kEnter;

class Boss2Stage : public BossFixture {
protected:
    void enterWith(bool cpu, bool fan)
    {
        boot();
        buildHeroes(true, true);
        CPUIsLive = cpu;
        FANIsLive = fan;
        initCurStateFuncPTR();
        enter(bossStageRow(2), loadBoss2Stage);
    }
    static ControlMotorBoss* script()
    {
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            if (auto* s = dynamic_cast<ControlMotorBoss*>(e))
                return s;
        return nullptr;
    }
    static MotorBoss* motor() { return dynamic_cast<MotorBoss*>(enemyInfoSlot(MotorBossSlot)->actor); }
    // Ticks until the script reaches `step` (false if it does not within `most`).
    bool untilStep(int step, int most = 3000)
    {
        for (int n = 0; n < most && end() == BossPass::Go; ++n) {
            if (script() && script()->step >= step)
                return true;
            tick();
        }
        if (script() && script()->step >= step)
            return true;
        if (script())
            ADD_FAILURE() << "stuck in step " << int(script()->step) << ", boss in "
                          << (motor() ? int(motor()->CurState) : -1);
        return false;
    }
    // Enter pressed and let go until the script passes `step`.
    bool talkThrough(int step)
    {
        for (int n = 0; n < 3000 && end() == BossPass::Go; ++n) {
            if (!script() || script()->step > step)
                return true;
            if (n % 2 == 0)
                press(kEnter);
            else
                release(kEnter);
            tick();
        }
        return false;
    }
};

TEST_F(Boss2Stage, InitBuildsTheScriptWithItsBossThenTheSceneryAndTargetsTheLoneHero2)
{
    enterWith(false, true);
    EXPECT_EQ(BSstageViewFlag, 1);
    EXPECT_EQ(Boss2Event_Flag, 1);
    EXPECT_EQ(BossStageOver, 0);
    EXPECT_EQ(CDTrackNumber, 12);
    Effectactor* e = EffectList.head;
    ASSERT_NE(dynamic_cast<ControlMotorBoss*>(e), nullptr);
    EXPECT_EQ(e->Y, 1000);
    struct Place {
        bool elevator;
        int x, y;
    };
    const Place places[] = {{false, 8, 368},   {false, 224, 352}, {false, 320, 352}, {false, 320, 352},
                            {false, 128, 312}, {false, 173, 312}, {true, 144, 312},  {false, 392, 344},
                            {false, 437, 344}, {true, 408, 344}};
    for (const Place& p : places) {
        e = e->next;
        ASSERT_NE(e, nullptr);
        if (p.elevator)
            EXPECT_NE(dynamic_cast<Elevator*>(e), nullptr);
        else
            EXPECT_NE(dynamic_cast<Backobj*>(e), nullptr);
        EXPECT_EQ(e->X, p.x);
        EXPECT_EQ(e->Y, p.y);
    }
    EXPECT_EQ(e->next, nullptr);
    MotorBoss* b = motor();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(EnemyList.head, b);
    EXPECT_EQ(b->X, 246);
    EXPECT_EQ(b->Y, 357);
    EXPECT_EQ(b->CurState, 20);
    EXPECT_EQ(b->HP, 360);
    EXPECT_EQ(b->Partner, PlayerFANPTR);
}

// From the gate to stage 7: the walk-in and the intro talk, a seeded fight, the beaten boss's
// homecoming, the end talk, the rewards and the key.
TEST_F(Boss2Stage, PlaysFromTheIntroThroughTheFightAndTheEndToStage7)
{
    struct Case {
        bool cpu, fan;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "cpu " << c.cpu << " fan " << c.fan);
        enterWith(c.cpu, c.fan);
        Stage3SAVE[7] = Stage3SAVE[16] = 1;
        Player* speaker = c.cpu ? static_cast<Player*>(PlayerCPUPTR) : static_cast<Player*>(PlayerFANPTR);
        ASSERT_TRUE(untilStep(5));
        EXPECT_EQ(speaker->X, 31);
        EXPECT_EQ(speaker->Y, 374);
        EXPECT_EQ(ViewX, 0);
        EXPECT_EQ(ViewY, 184);

        // The first press completes a line still typing, the second turns it.
        ControlMotorBoss* s = script();
        tick(3);
        ASSERT_EQ(s->line, 0);
        ASSERT_LT(s->StateCount, 100);
        press(kEnter);
        tick();
        release(kEnter);
        EXPECT_EQ(s->line, 0);
        EXPECT_GT(s->StateCount, 100);
        tick();
        press(kEnter);
        tick();
        release(kEnter);
        EXPECT_EQ(s->line, 1);
        tick(2);
        EXPECT_EQ(speaker->CurState, 85) << "the speaking hero talks";

        ASSERT_TRUE(talkThrough(5));
        ASSERT_TRUE(untilStep(7));
        EXPECT_EQ(Boss2Event_Flag, 0);

        // The fight under seeded random keys, the heroes kept alive. The boss's retreats and
        // climbs take it high out of the lists' window; it runs on there all the same.
        std::set<int> seen;
        int stillFor = 0, longestStill = 0, lastTime = -1;
        const int played = seededFight(3000, 11, [&] {
            if (motor() == nullptr)
                return false;
            seen.insert(motor()->CurState);
            stillFor = motor()->StateTime == lastTime ? stillFor + 1 : 0;
            lastTime = motor()->StateTime;
            longestStill = std::max(longestStill, stillFor);
            return true;
        });
        ASSERT_EQ(played, 3000);
        for (int st : {30, 11, 102})
            EXPECT_TRUE(seen.count(st)) << st << " of " << testing::PrintToString(seen);
        EXPECT_LT(longestStill, 300) << "the boss stood frozen out of the window";

        // Beaten in free fight: the next blow's reaction sends it home.
        MotorBoss* b = motor();
        b->CurState = 14;
        b->StateTime = 0;
        b->HP = 0;
        b->setAttacked(6, static_cast<char>(b->Flip ^ 1), 0);
        ASSERT_TRUE(untilStep(8));
        EXPECT_EQ(Boss2Event_Flag, 1);
        ASSERT_TRUE(untilStep(9));
        EXPECT_EQ(speaker->X, 31);
        EXPECT_EQ(speaker->Y, 374);
        EXPECT_EQ(speaker->Z, 328);
        ASSERT_TRUE(talkThrough(9));
        ASSERT_TRUE(untilStep(11));
        EXPECT_EQ(BSstageViewFlag, 1);

        // The rewards: energy items do not hold the stage, gems and the key do. Each is laid at
        // the speaking hero's feet and taken by the hero's own pick-up scan.
        pickUpRewards(speaker);
        ASSERT_EQ(ControlItemRemain(), 0);
        EXPECT_EQ(Stage3SAVE[16], 0) << "the key was picked up";
        int ticks = 0;
        while (end() == BossPass::Go && ticks < 400) {
            tick();
            ++ticks;
        }
        ASSERT_EQ(end(), BossPass::Leave);
        EXPECT_NEAR(ticks, 151, 2);
        EXPECT_EQ(MainProcessPTR, ProcessPTR[12]);
        EXPECT_EQ(StartPoint, 0);
        EXPECT_EQ(Stage3SAVE[7], 0);
        TearDown();
    }
}

TEST_F(Boss2Stage, TheEndTalkWaitsForThePoseThenTheKeyAndTheGemsHoldTheStage)
{
    enterWith(true, false);
    ControlMotorBoss* s = script();
    MotorBoss* b = motor();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(b, nullptr);
    s->step = 9;
    s->line = 4;
    s->StateCount = 0;
    b->CurState = 26;
    tick();
    // Line 4 orders the gesture and waits for its pose; presses meanwhile do nothing.
    for (int n = 0; n < 20; ++n) {
        n % 2 ? release(kEnter) : press(kEnter);
        tick();
        ASSERT_EQ(s->line, 4) << n;
    }
    release(kEnter);
    EXPECT_EQ(b->CurState, 28);
    for (int n = 0; n < 100 && s->line == 4; ++n)
        tick();
    EXPECT_EQ(b->CurState, 101);
    EXPECT_EQ(s->line, 5);

    // The boss already gone (its dissolve outlasted by a slow reader): the script goes on.
    s->step = 10;
    EnemyList.delList();
    EXPECT_EQ(enemyInfoSlot(MotorBossSlot)->actor, nullptr);
    tick();
    ASSERT_EQ(s->step, 11);
    EXPECT_EQ(BSstageViewFlag, 1);
    ASSERT_EQ(ControlItemRemain(), 1) << "the key lies there";
    tick(5);
    EXPECT_EQ(s->step, 11);
    ItemList.delList();
    ItemList.addActor(new ItemEnergy2(210, 357, 0, nullptr));
    ItemList.addActor(new Gem(290, 357, 0, 10));
    tick(5);
    EXPECT_EQ(s->step, 11) << "a gem holds it";
    ItemList.delList();
    ItemList.addActor(new ItemEnergy2(210, 357, 0, nullptr));
    tick();
    EXPECT_EQ(s->step, 12) << "energy items do not";
}

}  // namespace

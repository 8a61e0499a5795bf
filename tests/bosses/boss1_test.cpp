/*
 * Sets up the first boss's situations by hand and checks how it answers: blows, death, the change
 * of phase, the counter charge, the arena's limits and its choice of target. fighter() boots a
 * stage and leaves the boss in state 1; a test then overwrites the fields that select a branch,
 * calls setAttacked() or process(), and reads the fields back. The heroes and actor lists are
 * globals, so a body that needs a second boss calls TearDown() before fighter().
 */
#include <gtest/gtest.h>

#include <vector>

#include "bosses/boss1.h"
#include "bosses/boss1_arena.h"
#include "enemies/enemy_info.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/soldiers/trans1.h"
#include "engine/video/screen.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/quake.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/engine/actor_fakes.h"
#include "tests/fixtures/dataset/bosses/dataset_boss1.h"

namespace {

using bosstest::BossFixture;
using bosstest::buildHeroes;

// The boss of a freshly entered stage, its intro script gone, standing at (x, y) and thinking.
class Boss1Test : public BossFixture {
protected:
    Boss1& fighter(bool two = false, int x = 200, int y = 330)
    {
        boot();
        buildHeroes(true, two);
        enter();
        ControlList.delList();
        Boss1* b = boss();
        b->X = x;
        b->Y = y;
        // The fixed coordinates carry eight fraction bits, so x 200 is stored as 51200. They must
        // agree with X and Y, because process() works X out from FixedX.
        b->FixedX = x << 8;
        b->FixedY = y << 8;
        b->Z = b->FloorHeight = BaseHeight;
        b->CurState = 1;
        b->stepCount = 0;
        return *b;
    }
    static int trans1Respawners()
    {
        // fighter() empties ControlList, so whatever is counted here was added during the test.
        int n = 0;
        for (Enemycontrol* c = ControlList.head; c != nullptr; c = c->next)
            n += dynamic_cast<ControlTrans1*>(c) != nullptr;
        return n;
    }
};

TEST_F(Boss1Test, BlowsChooseTheHitByKindAndDamageAndFromBehindTurnsToTheNextState)
{
    struct Case {
        char kind;
        int damage;
        char state;
        int hitStop;  // -1 unchanged
    };
    // Kind outranks damage: a blow of 7 gives state 50 with kind 50 but 54 with kind 0. For kind 0
    // the damage decides.
    const Case cases[] = {
        {50, 7, 50, -1}, {78, 7, 50, -1}, {79, 3, 52, 6}, {76, 7, 54, -1}, {77, 3, 54, -1},
        {0, 3, 50, 6},   {0, 4, 52, 6},   {0, 6, 52, 6},  {0, 7, 54, 10},
    };
    Boss1& b = fighter();
    for (const Case& c : cases)
        for (int behind : {0, 1}) {
            SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.damage << " behind " << behind);
            b.CurState = 1;
            b.HP = 120;
            // No case expects 99 as a new value, so it shows whether the field was left alone.
            b.HitStop = 99;
            b.Flip = 0;
            b.HittableBy1 = 1;
            // The second argument is the attacker's facing. When it equals the boss's Flip of 0
            // the blow comes from behind, and 52 becomes 53.
            EXPECT_EQ(b.setAttacked(static_cast<char>(c.damage), static_cast<char>(behind ? 0 : 1), c.kind), c.damage);
            EXPECT_EQ(b.NextState, c.state + behind);
            EXPECT_EQ(b.HitStop, c.hitStop < 0 ? 99 : c.hitStop);
            EXPECT_EQ(b.HP, 120 - c.damage);
            EXPECT_EQ(b.HittableBy1, 0);
        }
    // The phase change cannot be hurt; a killing blow ends the fight at once.
    b.NextState = 0;
    b.CurState = 20;
    EXPECT_EQ(b.setAttacked(9, 1, 0), 0);
    EXPECT_EQ(b.HP, 120 - 7);
    b.CurState = 1;
    b.HP = 5;
    // The full 7 is returned although 5 points were left, and state 81 is entered directly,
    // without passing through NextState.
    EXPECT_EQ(b.setAttacked(7, 1, 0), 7);
    EXPECT_EQ(b.CurState, 81);
    EXPECT_EQ(b.NextState, 0);
    // Thrown bodies only change its state.
    b.HP = 50;
    EXPECT_EQ(b.setThrowAttacked(2, 74), 0);
    EXPECT_EQ(b.NextState, 74);
    EXPECT_EQ(b.HP, 50);
    // Nor does a hero coming down on its head hurt it: it only changes its state.
    b.NextState = 0;
    Player& h = *PlayerCPUPTR;
    h.X = b.X;
    h.Y = b.Y;
    h.Z = b.Z + 50;
    h.BodyAttackTop = b.Z + 80;
    EXPECT_EQ(h.scanBodyAttack(), 1);
    EXPECT_EQ(b.NextState, 73);
    EXPECT_EQ(b.HP, 50);
}

TEST_F(Boss1Test, ItsFallInDeathShakesTheFloorOnceAndOnlyMildly)
{
    Boss1& b = fighter();
    b.HP = 5;
    b.setAttacked(7, 1, 0);
    ASSERT_EQ(b.CurState, 81);
    // Only the boss is ticked below, so the list will hold just what its fall adds.
    EffectList.delList();
    for (int n = 0; n < 400 && b.StateTime < 40; ++n)
        ASSERT_EQ(b.process(), 1);
    std::vector<int> kinds;
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
        if (auto* q = dynamic_cast<EffectQuake*>(e))
            kinds.push_back(q->Kind);
    EXPECT_EQ(kinds, std::vector<int>{1});
}

TEST_F(Boss1Test, BelowThirtyItChangesPhaseImmuneAndCallsMinionsOnlyIntoFreeSlots)
{
    for (bool slotTaken : {false, true}) {
        SCOPED_TRACE(slotTaken);
        Boss1& b = fighter();
        fakes::FakeEnemy* minion = nullptr;
        if (slotTaken) {
            minion = new fakes::FakeEnemy({"minion"});
            EnemyList.addActor(minion);
            // This one entry in slot 2 brings the number of respawners from 2 down to 0.
            registerEnemyInfo(2, minion);
        }
        b.HP = 29;
        b.process();
        EXPECT_EQ(b.CurState, 20);
        EXPECT_EQ(b.Attribute, 0x14);
        // The tick above entered state 20; it lasts 271 more ticks and gives way to 18 on the
        // next.
        for (int t = 0; t < 271; ++t) {
            EXPECT_EQ(b.setAttacked(5, 1, 0), 0);
            b.process();
            ASSERT_EQ(b.CurState, 20) << t;
        }
        b.process();
        EXPECT_EQ(b.CurState, 18);
        EXPECT_EQ(b.frameBase, 1100);
        EXPECT_EQ(b.secondPhase, 1);
        EXPECT_EQ(b.HP, 29);
        EXPECT_EQ(trans1Respawners(), slotTaken ? 0 : 2);
        // The next round boots again, so this stage goes first; googletest still calls TearDown()
        // once more after the body.
        TearDown();
    }
}

TEST_F(Boss1Test, CountedHitsStartTheCounterChargeAndRecoveryHitsCountAgainAfterTheNinth)
{
    Boss1& b = fighter();
    auto hit = [&] {
        // The first tick of the reaction counts the hit, not setAttacked(), so entering state 50
        // at StateTime 0 stands for a blow.
        b.CurState = 50;
        b.StateTime = 0;
        b.HitStop = 0;
        b.process();
    };
    // The first phase needs two counted hits before the charge, the second phase one.
    for (int phase : {0, 1}) {
        b.secondPhase = static_cast<char>(phase);
        b.hitCount = 0;
        b.resumeState = 0;
        hit();
        if (phase == 0) {
            b.process();
            EXPECT_NE(b.CurState, 19);
            hit();
        }
        b.process();
        EXPECT_EQ(b.CurState, 19) << "phase " << phase;
        EXPECT_EQ(b.Attribute, 0x10);
    }
    b.secondPhase = 0;
    b.hitCount = 0;
    // While resumeState is 13 hits leave hitCount at 0; the ninth puts resumeState back to 1, so
    // the tenth counts.
    b.resumeState = 13;
    b.recoverHits = 0;
    for (int n = 1; n <= 9; ++n)
        hit();
    EXPECT_EQ(b.hitCount, 0);
    EXPECT_EQ(b.resumeState, 1);
    hit();
    EXPECT_EQ(b.hitCount, 1);
}

TEST_F(Boss1Test, StaysInsideTheArenaFallsAtTheTablesLastStepAndChasesTheNearerHero)
{
    Boss1& b = fighter(true);
    b.CurState = 23;
    const int right = _MapXSize * 16;
    for (int x : {-40, 5, right + 60, right - 10}) {
        b.FixedX = x << 8;
        b.process();
        EXPECT_GE(b.X, 20);
        EXPECT_LE(b.X, right - 21);
    }
    b.CurState = 11;
    // Step 60 lies past the fall table's end, so the drop must equal that of step 39.
    b.fallStep = 60;
    b.Z = BaseHeight + 400;
    int z = b.Z;
    b.process();
    EXPECT_EQ(b.Z - z, movZEnemyFall(39));

    struct Case {
        int cpuX, fanX;
        bool fan;
    };
    // The distances from x 200 are 50 against 100, then the reverse, then 100 each: a tie goes to
    // PlayerFANPTR.
    for (Case c : {Case{150, 300, false}, Case{300, 150, true}, Case{100, 300, true}}) {
        b.X = 200;
        b.FixedX = 200 << 8;
        b.Z = BaseHeight;
        b.CurState = 1;
        b.stepCount = 31;
        PlayerCPUPTR->X = c.cpuX;
        PlayerFANPTR->X = c.fanX;
        b.process();
        EXPECT_EQ(b.Partner, c.fan ? static_cast<Realactor*>(PlayerFANPTR) : PlayerCPUPTR) << c.cpuX;
    }
}

// Walking, it punches a hero within reach ahead only when the hero's x and its own depth add up
// to an odd number; on an even sum it walks on.
TEST_F(Boss1Test, TheWalkPunchesOnAnOddSumOfTheHerosXAndItsDepth)
{
    Boss1& b = fighter();
    // With the boss at depth 330 the sums are 561, odd, and 560, even.
    for (auto [heroX, punches] : {std::pair{231, true}, std::pair{230, false}}) {
        b.CurState = 30;
        b.Flip = 0;
        b.stepCount = 1;
        b.Partner = PlayerCPUPTR;
        PlayerCPUPTR->X = heroX;
        PlayerCPUPTR->Y = b.Y;
        b.process();
        EXPECT_EQ(b.CurState, punches ? 4 : 30) << "hero at x " << heroX;
    }
}

TEST_F(Boss1Test, TheDropComesFromAboveTheViewOntoLevelFloorBesideAStep)
{
    using namespace fixtures;
    Boss1& b = fighter();
    // The target stands where the boss's left sample would fall on the step's edge.
    PlayerCPUPTR->X = DatasetBoss1StepX + DatasetBoss1StepSize + 5;
    PlayerCPUPTR->Y = DatasetBoss1StepY + 10;
    b.Partner = PlayerCPUPTR;
    b.CurState = 18;
    b.stepCount = 51;
    b.process();
    EXPECT_EQ(b.CurState, 12);
    b.getHeight();
    EXPECT_EQ(b.FloorProbe[0], b.FloorProbe[2]);
    EXPECT_GT(b.X, DatasetBoss1StepX + DatasetBoss1StepSize);
    // The height above BaseHeight is the target's depth within the view plus 30, which puts the
    // boss 30 above the view's top edge.
    EXPECT_EQ(b.Z, PlayerCPUPTR->Y + BaseHeight + 30 - ViewY);
}

}  // namespace

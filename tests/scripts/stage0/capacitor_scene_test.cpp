// Stage 0's capacitor pair at the gate: announced, kept waiting through the talk, then woken;
// a visit after the talk goes straight to the fight, and the end starts their respawners.
#include <gtest/gtest.h>

#include "enemies/motors/condens.h"
#include "scripts/stage0/capacitor_scene.h"
#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/scripts/scene_setups.h"
#include "tests/scripts/scene_steps.h"
#include "world/effects/pang_effects.h"

namespace {

using CapacitorScene = scripttest::SceneSetups<scripttest::SceneFixture>;

// WarningsFlashThenThePairWaitsThroughTheTalkAndWakesToFight, with one hero or two.
class WarningsFlashThenThePairWaitsThroughTheTalkAndWakesToFight : public CapacitorScene {
protected:
    void run(bool two)
    {
        auto* scene = enterCapacitorGate(two, 1);
        EXPECT_EQ(count<Condens>(EnemyList), 0);
        ASSERT_TRUE(runTo(scene, 4));
        int warnedAt = -1, pairAt = -1;
        for (int i = 0; i < 600 && scene->ViewReady == 0; ++i) {
            tick();
            if (warnedAt < 0 && count<EffectItemPang>(EffectList) == 2) warnedAt = i;
            if (pairAt < 0 && count<Condens>(EnemyList) == 2) pairAt = i;
        }
        EXPECT_EQ(ViewY, 660);
        ASSERT_GE(warnedAt, 0);
        EXPECT_EQ(pairAt - warnedAt, 24) << "the pair stands where the warnings were, 24 ticks later";
        for (Condens* c : members<Condens>(EnemyList)) EXPECT_EQ(c->CurState, 16) << "waiting";

        // A press while page 0 is written only completes it.
        tick(3);
        holdEnter();
        tick();
        EXPECT_EQ(scene->Page, 0);
        EXPECT_EQ(scene->StateCount, 4 + 75);
        talkThrough(scene, 4);
        tick();
        EXPECT_EQ(scene->Phase, 6);
        EXPECT_EQ(Stage1SAVE[29], 0);
        EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
        for (Condens* c : members<Condens>(EnemyList)) EXPECT_NE(c->CurState, 16) << "woken";
        EXPECT_EQ(Stage1SAVE[28], 1);

        EnemyList.delList();
        EnemyInfo[38] = {0, 1, nullptr};
        EnemyInfo[39] = {0, 1, nullptr};
        ASSERT_TRUE(runOut(scene, 5));
        EXPECT_EQ(Stage1SAVE[28], 0);
        EXPECT_EQ(count<ControlCondens>(ControlList), 2);
    }
};

TEST_F(WarningsFlashThenThePairWaitsThroughTheTalkAndWakesToFight, OneHero) { run(false); }
TEST_F(WarningsFlashThenThePairWaitsThroughTheTalkAndWakesToFight, TwoHeroes) { run(true); }

TEST_F(CapacitorScene, AfterTheTalkTheNextVisitGoesStraightToTheFight)
{
    auto* scene = enterCapacitorGate(false, 0);
    EXPECT_EQ(scene->Phase, 6);
    EXPECT_EQ(count<Condens>(EnemyList), 2);
    EXPECT_TRUE(slotAlive(38));
    EXPECT_TRUE(slotAlive(39));
    tick(30);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand) << "no freeze";
    EXPECT_EQ(scene->Phase, 6);
    EnemyInfo[38] = {0, 1, nullptr};
    tick();
    EXPECT_EQ(Stage1SAVE[28], 1) << "one capacitor is still there";
}

// Phase 5 wakes only what still stands in its slot; the guard of slot 40 is never touched.
TEST_F(CapacitorScene, OnlyLivingCapacitorsAreWoken)
{
    auto* scene = enterCapacitorGate(false, 1);
    ASSERT_TRUE(runTo(scene, 4));
    for (int i = 0; i < 600 && scene->ViewReady == 0; ++i) tick();
    ASSERT_EQ(count<Condens>(EnemyList), 2);
    Condens* second = steerAs<Condens>(39);
    ASSERT_NE(second, nullptr);
    EnemyInfo[39] = {0, 1, nullptr};
    talkThrough(scene, 4);
    tick();
    EXPECT_EQ(second->CurState, 16) << "a capacitor its slot no longer names is not woken";
    EXPECT_NE(steerAs<Condens>(38)->CurState, 16);
}

}  // namespace

// Stage 0's island: the sparking capacitor, the motor that appears once it bursts, the trigger
// that waits for an island free of enemies, and the talk that sends the motor off.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/events/e1_motor.h"
#include "enemies/soldiers/stander1.h"
#include "scripts/stage0/island_scene.h"
#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/scripts/scene_setups.h"
#include "tests/scripts/scene_steps.h"
#include "objects/terrain/breakables.h"

namespace {

using IslandScene = scripttest::SceneSetups<scripttest::SceneFixture>;

// Steps the island scene from its sparking capacitor to the end of its talk, with each test
// entering the island afresh. The second argument of enterIsland picks the start: 1 gives phase 0
// with the capacitor whole, 0 gives phase 1 with it burst. From there the tests follow Phase
// upward: the motor is there by phase 2, phase 4 needs an island without enemies, and the talk
// runs from phase 9 until the scene is over.
TEST_F(IslandScene, TheCapacitorSparksInAFortyTickCycle)
{
    auto* scene = enterIsland(false, 1);
    EXPECT_EQ(scene->Phase, 0);
    EXPECT_EQ(scene->Y, 1000);
    struct Seen {
        int offset, spark, frame;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 160; ++i) {
        scene->process();
        // Each entry is taken after its call, so seen[0] is the state after the first process()
        // and seen[40] after the 41st.
        seen.push_back({scene->Condenser->Offset, scene->Page, scene->CurFrame});
    }
    const int shake[][2] = {{0, -1}, {2, 1}, {4, 1}, {6, -1}, {8, 0}};
    for (auto [at, offset] : shake) EXPECT_EQ(seen[at].offset, offset) << at;
    EXPECT_EQ(seen[14].spark, 1);
    EXPECT_EQ(seen[15].spark, 0);
    EXPECT_EQ(seen[0].frame, 723);
    EXPECT_EQ(seen[40].frame, 724);
    EXPECT_EQ(seen[80].frame, 725);
    EXPECT_EQ(seen[120].frame, 722) << "past 725 the sparks start over";
}

TEST_F(IslandScene, ABurstCapacitorBringsTheMotor)
{
    auto* scene = enterIsland(false, 1);
    // Writing the state bursts the capacitor without a fight. The phase check below is a lower
    // bound, since the scene may move on within the two ticks.
    scene->Condenser->State = 3;
    tick(2);
    EXPECT_GE(scene->Phase, 2);
    EXPECT_EQ(count<E1_MOTOR>(EnemyList), 1);
}

TEST_F(IslandScene, ASavedGameWithTheCapacitorBurstStartsAtTheMotor)
{
    auto* saved = enterIsland(false, 0);
    EXPECT_EQ(saved->Phase, 1);
    EXPECT_EQ(count<ExpCondenser>(BackList), 1);
}

TEST_F(IslandScene, AnEnemyOnTheIslandHoldsTheTrigger)
{
    auto* scene = enterIsland(false, 0, Floor);  // an enemy is lost on lower floors
    auto* soldier = new Stander1(1350, 1050, 128, 64, 40, 1, 5, 0);
    EnemyList.addActor(soldier);
    PauseFlag = 1;  // it holds still on the island
    tick(20);
    EXPECT_EQ(scene->Phase, 2);
    // Hero 1 still stands freely: waiting at the trigger does not take control of the hero.
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
    PauseFlag = 0;
    lose(5);
    EXPECT_TRUE(runTo(scene, 4, 50));
    EXPECT_EQ(scene->Y, 5000);
}

// TheMotorTalksAndFliesOffAndTheSceneEnds, with one hero or two.
class TheMotorTalksAndFliesOffAndTheSceneEnds : public IslandScene {
protected:
    void run(bool two)
    {
        auto* scene = enterIsland(two, 0);
        // A failed ASSERT only leaves run(), which is enough because the tests do nothing after
        // calling it. The int casts make char-sized fields print as numbers.
        ASSERT_TRUE(runTo(scene, 7, 2000)) << int(scene->Phase) << " " << PlayerCPUPTR->X << "," << PlayerCPUPTR->Y << " s" << int(PlayerCPUPTR->CurState) << " w" << int(scene->CPUWait);
        if (two) {
            EXPECT_EQ(scene->CPUWait + scene->FANWait, 12) << "6 ticks each";
            EXPECT_EQ(PlayerFANPTR->Flip, 1);
        } else {
            EXPECT_EQ(scene->CPUWait, 8) << "a lone hero waits 8 ticks";
        }
        EXPECT_EQ(PlayerCPUPTR->Flip, 0);
        ASSERT_TRUE(runTo(scene, 9, 2000));
        // at(0) throws when no motor is listed, so the test fails here instead of reading past an
        // empty vector.
        E1_MOTOR* motor = members<E1_MOTOR>(EnemyList).at(0);
        EXPECT_EQ(motor->X, 1485);
        EXPECT_EQ(motor->Flip, 1);
        talkThrough(scene, 9);
        ASSERT_TRUE(runOut(scene, 20)) << "the wait on its free slot passes at once";
        EXPECT_EQ(Stage1SAVE[21], 0);
        EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
        // The motor outlives the scene, so its pointer is not read again after these ticks.
        tick(600);  // the motor flies off on its own
    }
};

TEST_F(TheMotorTalksAndFliesOffAndTheSceneEnds, OneHero) { run(false); }
TEST_F(TheMotorTalksAndFliesOffAndTheSceneEnds, TwoHeroes) { run(true); }

}  // namespace

// Stage 0's arena: the opening scene that shuts the heroes in, the four lanes of enemies with the
// view held inside, and the closing scene that breaks the far wall open.
#include <gtest/gtest.h>

#include "enemies/soldiers/high_quality.h"
#include "engine/maps/zmap.h"
#include "scripts/stage0/arena_scene.h"
#include "tests/scripts/scene_setups.h"
#include "tests/scripts/scene_steps.h"
#include "world/effects/quake.h"
#include "objects/items/pickups.h"
#include "stages/object_placement.h"
#include "objects/terrain/scenery.h"
#include "tests/fixtures/dataset/stages/dataset_scripts.h"

namespace {

// In lane order: index 2 is slot 52, and the same index picks that lane's entry in WavesLeft.
constexpr int Slots[4] = {50, 51, 52, 53};

class Arena : public scripttest::SceneSetups<scripttest::SceneFixture> {
protected:
    // Both probes read the floor height at one point of a wall's line. 900 means shut; the closing
    // scene leaves 1 at the entrance and 300 at the back wall.
    static int entrance() { return getZHeight(2564, 1100); }
    static int backWall() { return getZHeight(2700, 1092); }
};

// TheOpeningShutsTheArenaWalksAndPansThenTalksAndStartsTheLanes, with one hero or two.
class TheOpeningShutsTheArenaWalksAndPansThenTalksAndStartsTheLanes : public Arena {
protected:
    void run(bool two)
    {
        enterArena(two);
        auto* scene = new ControlEvent1();
        EffectList.addActor(scene);
        // No tick has run since the scene was made, so the back wall must already be up while the
        // entrance is still open.
        EXPECT_EQ(backWall(), 900) << "the back wall rises with the scene";
        EXPECT_NE(entrance(), 900);

        ASSERT_TRUE(runTo(scene, 4));
        EXPECT_EQ(entrance(), 900) << "the entrance shuts behind the heroes";
        EXPECT_EQ(PlayerCPUPTR->X, 2980);
        EXPECT_EQ(PlayerCPUPTR->Y, 1132);
        if (two) { EXPECT_EQ(PlayerFANPTR->X, 3000); }
        EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent);

        // Stops on the tick the pan reports ready. If 400 ticks are not enough, the view checks
        // below fail instead of the loop hanging.
        for (int i = 0; i < 400 && scene->ViewReady == 0; ++i) tick();
        EXPECT_EQ(ViewX, 2878);
        EXPECT_EQ(ViewY, 1000);
        EXPECT_EQ(CanScroll, 0);
        EXPECT_EQ(scene->CurFrame, 170);

        talkThrough(scene, 4);
        // The scene pointer is not read after this; the remaining checks use the state table, the
        // lists and the slots.
        ASSERT_TRUE(runOut(scene, 5));
        EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
        EXPECT_EQ(CanScroll, 1);
        EXPECT_EQ(count<Control5Stage1>(ControlList), 1);
        for (int slot : Slots) EXPECT_TRUE(slotAlive(slot)) << slot;
        EXPECT_EQ(entrance(), 900) << "the entrance stays shut through the fight";
    }
};

TEST_F(TheOpeningShutsTheArenaWalksAndPansThenTalksAndStartsTheLanes, OneHero) { run(false); }
TEST_F(TheOpeningShutsTheArenaWalksAndPansThenTalksAndStartsTheLanes, TwoHeroes) { run(true); }

// The lanes read their slots; the test empties them as a lost or beaten enemy would.
TEST_F(Arena, EachLaneBringsTwoEnemiesAndItsItemOnceAndTheEndWaitsFiftyTicks)
{
    enterArena(false);
    auto* lanes = new Control5Stage1(50, 51, 52, 53);
    ControlList.addControl(lanes);
    // The count goes by dynamic_cast, so the lanes object is included as an Enemycontrol along
    // with the four respawners.
    const int respawners = count<Enemycontrol>(ControlList);
    EXPECT_EQ(respawners, 5) << "four lane respawners and the lanes themselves";

    for (int lane = 0; lane < 4; ++lane) {
        SCOPED_TRACE(lane);
        const int items = count<Itemactor>(ItemList);
        EnemyInfo[Slots[lane]] = {0, 0, nullptr};  // the first enemy, lost
        // Stepped directly instead of through tick(), so no respawner or enemy runs in between and
        // each slot holds just what the test or the lanes wrote.
        lanes->process();
        EXPECT_EQ(lanes->WavesLeft[lane], 1);
        EXPECT_EQ(count<Itemactor>(ItemList), items + 1) << "the item drops even for a lost enemy";
        EXPECT_TRUE(slotAlive(Slots[lane])) << "reserved for the second enemy";
        lanes->process();
        EXPECT_EQ(count<Itemactor>(ItemList), items + 1) << "one item per lane";
        EnemyInfo[Slots[lane]] = {0, 1, nullptr};  // the second, beaten
        lanes->process();
        EXPECT_EQ(lanes->WavesLeft[lane], 0);
        // Each finished lane adds its own bit and earlier lanes keep theirs: lanes 0 to 3 give 1,
        // 3, 7 and 15.
        EXPECT_EQ(lanes->LanesDone, (2 << lane) - 1);
        EXPECT_EQ(count<Itemactor>(ItemList), items + 1);
        lanes->process();
        EXPECT_EQ(lanes->WavesLeft[lane], -1) << "the lane idles";
    }
    // The four drops by kind, one from each lane: 1 + 2 + 1.
    EXPECT_EQ(count<ItemEnergy2>(ItemList), 1);
    EXPECT_EQ(count<ItemDrink>(ItemList), 2);
    EXPECT_EQ(count<ItemEnergy1>(ItemList), 1);

    // Puts the view outside the arena on purpose, so that ending at ArenaViewLeft shows process()
    // pulled it back.
    ViewX = 2000;
    int ticks = 0;
    while (lanes->process() != 0 && ticks < 100) ++ticks;
    EXPECT_EQ(lanes->EndDelay, 51) << "the closing scene waits past fifty ticks";
    EXPECT_LT(ticks, 55);
    EXPECT_EQ(ViewX, ArenaViewLeft) << "the view cannot leave the arena while the lanes fight";
    EXPECT_EQ(count<ControlEvent1_2>(EffectList), 1);
    ControlList.delList();
}

TEST_F(Arena, ALaneWithItsSlotTakenHoldsTheEnd)
{
    enterArena(false);
    auto* lanes = new Control5Stage1(50, 51, 52, 53);
    ControlList.addControl(lanes);
    // The state four finished lanes leave behind, set by hand: all four bits (1 + 2 + 4 + 8) and
    // every lane idle at -1. Only the slots can then hold back the end.
    lanes->LanesDone = 15;
    for (int& w : lanes->WavesLeft) w = -1;
    for (int slot : Slots) EnemyInfo[slot] = {0, 0, nullptr};
    EnemyInfo[52] = {1, 0, nullptr};
    // 80 calls is well past the fifty-tick delay, so a delay that ran while slot 52 was taken
    // would return 0 inside this loop.
    for (int i = 0; i < 80; ++i) EXPECT_EQ(lanes->process(), 1);
    EnemyInfo[52] = {0, 0, nullptr};
    int ticks = 0;
    while (lanes->process() != 0 && ticks < 100) ++ticks;
    // 51 calls return nonzero and the next returns 0. Had any of the 80 calls above counted, this
    // number would be smaller.
    EXPECT_EQ(ticks, 51) << "the delay counts only once every slot is free";
    ControlList.delList();
}

TEST_F(Arena, TheClosingSceneSendsTheGuardOffBreaksTheWallAndMarksTheArenaDoneOnlyAtItsEnd)
{
    enterArena(false);
    // Shuts the entrance by hand, since the opening scene is not played here. Without it, the
    // later reading of 1 would not show that the closing scene changes the height.
    changeZBlock(2564, 1088, 2564, 1184, 900);
    HighQualityPTR = nullptr;  // the guard has already left: page 3 passes at once
    auto* scene = new ControlEvent1_2();
    EffectList.addActor(scene);
    ASSERT_TRUE(runTo(scene, 4));
    EXPECT_EQ(entrance(), 1) << "the entrance opens before the talk";
    for (int i = 0; i < 400 && scene->ViewReady == 0; ++i) tick();
    ASSERT_EQ(scene->ViewReady, 1);

    // Pages 0 and 1 by presses, 2 and 3 pass by themselves, 4 by presses.
    int ticks = 0;
    // Enter is pressed again before every tick, which also covers the pages that need no press;
    // the loop ends as soon as page 4 is reached.
    for (; ticks < 2000 && scene->Page < 4; ++ticks) {
        holdEnter();
        tick();
    }
    EXPECT_EQ(scene->Page, 4);
    EXPECT_EQ(count<Backobj>(EffectList), 0);
    talkThrough(scene, 4);
    ASSERT_EQ(scene->Phase, 5);
    EXPECT_EQ(count<EffectQuake>(EffectList), 1);
    EXPECT_EQ(count<Backobj>(EffectList), 6);
    EXPECT_EQ(backWall(), 300);
    // In steps of 8 this covers X 2768 to 2824 and Y 1088 to 1096, a stretch beyond the back wall
    // probe at X 2700, which has its own height of 300.
    for (int column = 346; column <= 353; ++column)
        for (int row = 136; row <= 137; ++row) EXPECT_EQ(getZHeight(column * 8, row * 8), 339) << column << "," << row;
    EXPECT_EQ(scene->CurFrame, 316);
    // Still 1 after the wall breaks and again in phase 7; it turns 0 only once the scene has run
    // out.
    EXPECT_EQ(Stage1SAVE[26], 1);

    tick(3);
    EXPECT_EQ(PlayerCPUPTR->Flip, 1) << "the heroes turn to the broken wall";
    holdEnter();
    tick();
    EXPECT_EQ(scene->Phase, 6);
    EXPECT_EQ(scene->CurFrame, 320);
    ASSERT_TRUE(runTo(scene, 7));
    EXPECT_EQ(ViewX, 2780);
    EXPECT_EQ(Stage1SAVE[26], 1) << "cut off here by leaving, the chain would play again";
    talkThrough(scene, 7);
    ASSERT_TRUE(runOut(scene, 5));
    EXPECT_EQ(Stage1SAVE[26], 0);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
}

TEST_F(Arena, TheGuardIsSentOffAndAwaitedBeforeTheFourthPage)
{
    enterArena(false);
    // The scene finds the guard through this global, and the same object goes into EnemyList so
    // that ticks run it.
    HighQualityPTR = new HighQuality(3180, 1128, 128, 64, 40, 5, 40);
    EnemyList.addActor(HighQualityPTR);
    auto* scene = new ControlEvent1_2();
    EffectList.addActor(scene);
    ASSERT_TRUE(runTo(scene, 4));
    for (int i = 0; i < 3000 && scene->Page < 3; ++i) {
        holdEnter();
        tick();
    }
    ASSERT_EQ(scene->Page, 3);
    EXPECT_EQ(scene->CurFrame, 290);
    ASSERT_NE(HighQualityPTR, nullptr);
    EXPECT_EQ(HighQualityPTR->CurState, 34) << "running off";
    holdEnter();
    tick();
    EXPECT_EQ(scene->Page, 3) << "a press does not pass the guard's page";
    // Sends no further Enter, so the guard's leaving, seen as the pointer turning null, is what
    // ends the wait.
    for (int i = 0; i < 3000 && HighQualityPTR != nullptr; ++i) tick();
    ASSERT_EQ(HighQualityPTR, nullptr);
    // Gives the scene a pass in which the pointer is already null, whichever of the two ran first
    // in the tick before.
    tick();
    EXPECT_EQ(scene->Page, 4);
}

}  // namespace

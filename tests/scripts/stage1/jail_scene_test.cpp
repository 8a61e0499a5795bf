// Stage 1's jail: the cage opens with its key, the scene waits for both guards, then holds the
// play while the old man walks out, talks, hands over his key and leaves.
#include <gtest/gtest.h>

#include <vector>

#include "scripts/stage1/jail_scene.h"
#include "tests/scripts/scene_setups.h"
#include "tests/scripts/scene_steps.h"
#include "scripts/kit/event_characters.h"
#include "objects/keys/key_items.h"
#include "stages/object_placement.h"

namespace {

class JailScene : public scripttest::SceneSetups<scripttest::SceneFixture> {
protected:
    // Ticks with Enter held on every tick, noting the page each tick ends on.
    std::vector<int> pagesWhilePressing(ControlEvent2* scene, int limit = 6000)
    {
        std::vector<int> pages;
        for (int i = 0; i < limit && listed(EffectList, scene) && scene->Phase == 4; ++i) {
            const bool onPage8 = scene->Page == 8;
            holdEnter();
            tick();
            if (listed(EffectList, scene)) {
                // The frame a page-8 tick ended on, even the one that turned it.
                if (onPage8 || scene->Page == 8) page8Frames.push_back(scene->CurFrame);
                if (pages.empty() || pages.back() != scene->Page) pages.push_back(scene->Page);
                EXPECT_EQ(PauseFlag, 1);
            }
        }
        setKey(0x1C, 0);
        return pages;
    }
    std::vector<int> page8Frames;
};

TEST_F(JailScene, TheKeyOpensTheCageAndTheSceneWaitsForBothGuardsBeatenOrLost)
{
    auto* scene = enterJail(false, 2);
    tick(2);
    EXPECT_EQ(Stage1SAVE[14], 3);
    ASSERT_NE(JailPTR, nullptr);
    EXPECT_EQ(JailPTR->CurState, 2) << "the cage blinks";
    tick(20);
    EXPECT_EQ(scene->Phase, 0) << "both guards still there";
    EnemyInfo[7] = {0, 1, nullptr};  // beaten
    tick(5);
    EXPECT_EQ(scene->Phase, 0);
    EnemyInfo[8] = {0, 0, nullptr};  // lost
    tick(2);
    EXPECT_GE(scene->Phase, 1);
}

// TheOldManWalksOutTalksHandsOverTheKeyAndLeaves, with one hero or two.
class TheOldManWalksOutTalksHandsOverTheKeyAndLeaves : public JailScene {
protected:
    void run(bool two)
    {
        page8Frames.clear();
        auto* scene = enterJail(two, 3);
        EnemyInfo[7] = EnemyInfo[8] = {0, 0, nullptr};
        ASSERT_TRUE(runTo(scene, 2));
        tick();
        EXPECT_EQ(PauseFlag, 1);
        ASSERT_TRUE(runTo(scene, 4));
        EXPECT_EQ(PlayerCPUPTR->Flip, 1) << "the heroes face the cage";
        for (int i = 0; i < 400 && scene->ViewReady == 0; ++i) tick();
        EXPECT_EQ(ViewX, 710);
        EXPECT_EQ(ViewY, 745);

        const std::vector<int> pages = pagesWhilePressing(scene);
        // Presses never pass the old man's walks and his hand-over: every page is seen in order.
        EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        ASSERT_FALSE(page8Frames.empty());
        EXPECT_EQ(page8Frames.front(), 379) << "set as the hand-over ends";
        EXPECT_EQ(page8Frames.back(), two ? 391 : 377) << "page 8's text follows the heroes in play";
        EXPECT_EQ(OldManPTR, nullptr);
        EXPECT_EQ(count<SpecialKey>(ItemList), 1);
        ASSERT_TRUE(runOut(scene, 5));
        EXPECT_EQ(Stage1SAVE[14], 0);
        EXPECT_EQ(PauseFlag, 0);
        EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
    }
};

TEST_F(TheOldManWalksOutTalksHandsOverTheKeyAndLeaves, OneHero) { run(false); }
TEST_F(TheOldManWalksOutTalksHandsOverTheKeyAndLeaves, TwoHeroes) { run(true); }

TEST_F(JailScene, AWriteOnThePagesFollowsTheLongerSkipRule)
{
    auto* scene = enterJail(false, 3);
    EnemyInfo[7] = EnemyInfo[8] = {0, 0, nullptr};
    ASSERT_TRUE(runTo(scene, 4));
    for (int i = 0; i < 3000 && scene->Page < 2; ++i) tick();
    ASSERT_EQ(scene->Page, 2);
    tick(10);
    holdEnter();
    tick();
    EXPECT_EQ(scene->Page, 2);
    EXPECT_GE(scene->StateCount, 140) << "a press below 140 adds 140";
    holdEnter();
    tick();
    EXPECT_EQ(scene->Page, 3);
}

// A visit with the key used or the cage open but no old man built: the scene still plays through.
class WithoutTheOldMan : public JailScene {
protected:
    void run(char byte)
    {
        auto* scene = enterJail(false, byte, false);
        EnemyInfo[7] = EnemyInfo[8] = {0, 0, nullptr};
        ASSERT_TRUE(runTo(scene, 4));
        pagesWhilePressing(scene);
        ASSERT_TRUE(runOut(scene, 5));
        EXPECT_EQ(Stage1SAVE[14], 0);
        EXPECT_EQ(PauseFlag, 0);
    }
};

TEST_F(WithoutTheOldMan, TheSceneAfterTheKeyPlaysToItsEnd) { run(2); }
TEST_F(WithoutTheOldMan, TheSceneAtTheOpenCagePlaysToItsEnd) { run(3); }

}  // namespace

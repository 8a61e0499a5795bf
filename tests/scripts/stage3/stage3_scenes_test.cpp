// Stage 3's ambush and rescue on a bare stage 3 with real heroes: the held squads and the leaders'
// poses through the talks, the release, the hand-over once both leaders are done, the mines of the
// yard going off before the rescue can start, the near hero freeing the condenser, and key 62.
#include "scripts/stage3/stage3_scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scripts/stage3/bolt_commander.h"
#include "scripts/stage3/e3_puppets.h"
#include "tests/scripts/scene_setups.h"
#include "tests/scripts/stage3/scene_fixture.h"
#include "objects/items/weapons.h"
#include "objects/keys/key_items.h"

namespace {

using Stage3Scenes = scripttest::SceneSetups<stage3test::SceneFixture>;

// The parameter is whether hero 2 plays too; it decides whether page 2 of the second talk is
// expected.
class Stage3Ambush : public Stage3Scenes, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Heroes, Stage3Ambush, testing::Bool());

// One run of the scene fills two logs, the pages of the second talk and the leaders' poses in the
// first and third, and both are compared once the fight phase is reached.
TEST_P(Stage3Ambush, HoldsTheSquadsThroughTheTalksPosesTheLeadersAndLetsThemLoose)
{
    const bool two = GetParam();
    {
        enterStage3Yard(true, two);
        // Raised by hand so that the zero checked at the end can only come from the scene
        // finishing.
        Stage3SAVE[8] = 1;
        auto* ambush = new ControlEvent3_1(45, 50, 55);
        EffectList.addActor(ambush);
        auto commanders = members<ControlSummonBoltCommander>(ControlList);
        ASSERT_EQ(commanders.size(), 2u);
        // No tick has run since the scene was added, so 9 and 10 are the held phases the
        // commanders start with; the release turns both into 1.
        EXPECT_EQ(std::vector<int>({commanders[0]->Phase, commanders[1]->Phase}), std::vector<int>({9, 10}));
        ASSERT_TRUE(tickUntil([&] { return ambush->Phase == ControlEvent3_1::EV31_TALK1 && ambush->ViewReady == 1; }));
        EXPECT_EQ(MoveViewFlagSt3, 0);
        tick(2);
        EXPECT_EQ(std::vector<int>({steer(45)->CurState, steer(50)->CurState, steer(55)->CurState}),
                  std::vector<int>({95, 100, 11}));
        std::vector<int> talk2Pages;
        // The state each of A, B and C is in or about to take once the first tick of each page of
        // the first and third talks has run: {phase, page, A, B, C}.
        std::vector<std::vector<int>> poses;
        // A pending NextState wins over CurState, so a pose asked for in this tick already counts:
        // CurState 95 with NextState 97 reads as 97. An empty slot reads as -1 instead of being
        // dereferenced.
        auto posing = [](int slot) {
            const Realactor* a = steer(slot);
            return a == nullptr ? -1 : a->NextState != 0 ? a->NextState : a->CurState;
        };
        // The condition doubles as a recorder: it notes a page only when it differs from the last
        // one noted, so a page that stays up for many ticks is logged once.
        ASSERT_TRUE(pressUntil([&] {
            if (ambush->Phase == ControlEvent3_1::EV31_TALK2 && ambush->ViewReady == 1 &&
                (talk2Pages.empty() || talk2Pages.back() != ambush->Page))
                talk2Pages.push_back(ambush->Page);
            const bool posingTalk = ambush->Phase == ControlEvent3_1::EV31_TALK1 || ambush->Phase == ControlEvent3_1::EV31_TALK3;
            // StateCount must have reached 1, or the entry would still hold the poses of the page
            // before. Phase and page are both compared because the third talk numbers its pages
            // from 0 again.
            if (posingTalk && ambush->ViewReady == 1 && ambush->StateCount >= 1 &&
                (poses.empty() || poses.back()[0] != ambush->Phase || poses.back()[1] != ambush->Page))
                poses.push_back({ambush->Phase, ambush->Page, posing(45), posing(50), posing(55)});
            return ambush->Phase == ControlEvent3_1::EV31_FIGHT;
        }));
        EXPECT_EQ(talk2Pages, two ? std::vector<int>({0, 1, 2, 3, 4, 5}) : std::vector<int>({0, 1, 3, 4, 5}));
        const int t1 = ControlEvent3_1::EV31_TALK1, t3 = ControlEvent3_1::EV31_TALK3;
        // Only the listed pages are checked. For example {t1, 2, 97, 98, 11} wants slot 45 in
        // state 97, slot 50 in 98 and slot 55 still in 11.
        for (const std::vector<int>& expected : std::vector<std::vector<int>>{
                 {t1, 0, 95, 100, 11}, {t1, 2, 97, 98, 11}, {t1, 4, 100, 97, 12}, {t1, 6, 95, 100, 11},
                 {t3, 0, 97, 98, 11}, {t3, 1, 95, 100, 11}}) {
            SCOPED_TRACE(testing::Message() << "talk phase " << expected[0] << " page " << expected[1]);
            auto at = std::find_if(poses.begin(), poses.end(),
                                   [&](const std::vector<int>& p) { return p[0] == expected[0] && p[1] == expected[1]; });
            ASSERT_NE(at, poses.end());
            EXPECT_EQ(*at, expected);
        }
        EXPECT_EQ(std::vector<int>({commanders[0]->Phase, commanders[1]->Phase}), std::vector<int>({1, 1}));
        EXPECT_EQ(MoveViewFlagSt3, 1);
        EXPECT_FALSE(hero(1).held());

        // Once let loose the squads summon their followers on their own clock; the hand-over
        // waits for the leaders only.
        ASSERT_TRUE(tickUntil([] { return aliveInRange(46, 49) + aliveInRange(51, 54) > 0; }, 600));
        ASSERT_TRUE(lose(45));
        ASSERT_TRUE(lose(50));
        tick();
        // Followers are still alive here, so the hand-over checked below cannot have come from
        // whole squads being beaten.
        EXPECT_GT(aliveInRange(46, 49) + aliveInRange(51, 54), 0);
        EXPECT_EQ(Stage3SAVE[8], 0);
        EXPECT_EQ(count<ControlEvent3_1>(EffectList), 0);
        EXPECT_EQ(count<ControlEvent3_2>(EffectList), 1);
    }
}

// The release has to cope with a commander that no longer exists: leader 45 falls while the hero
// stands short of the trigger, and only then does the hero step in.
TEST_F(Stage3Scenes, ALeaderBeatenBeforeTheTriggerLeavesTheReleaseSafe)
{
    enterStage3Yard(true, false, 1250, 900);
    auto* ambush = new ControlEvent3_1(45, 50, 55);
    EffectList.addActor(ambush);
    tick();
    ASSERT_TRUE(lose(45));
    tick(2);  // its commander has gone
    EXPECT_EQ(count<ControlSummonBoltCommander>(ControlList), 1);
    PlayerCPUPTR->initPosition(1300, 900);
    ASSERT_TRUE(pressUntil([&] { return ambush->Phase == ControlEvent3_1::EV31_FIGHT; }));
    EXPECT_EQ(members<ControlSummonBoltCommander>(ControlList).front()->Phase, 1);
}

TEST_F(Stage3Scenes, TheRescueClearsTheYardsMinesOneEveryTenTicksBeforeItCanStart)
{
    enterStage3Yard(true, false, 1300, 900);
    ItemList.addActor(ItemMine1::laid(1400, 900, 0));
    ItemList.addActor(ItemMine1::laid(1200, 900, 0));  // outside the yard
    ItemList.addActor(ItemMine1::laid(1450, 920, 0));
    tick(30);  // they arm
    auto* rescue = new ControlEvent3_2(45, 50, 55);
    EffectList.addActor(rescue);
    EXPECT_EQ(count<E3_CONDENSER>(EnemyList), 1);  // put back where the ambush had it
    // The tick each mine of the yard is set off; the scene reads the items after they ran.
    std::vector<int> bursts;
    // Starts at the two mines laid beyond x 1316, at 1400 and 1450. State 19 is the armed one, so
    // each drop in the count marks a burst.
    int armed = 2;
    for (int t = 0; t < 40 && rescue->Phase == ControlEvent3_2::EV32_CLEAR; ++t) {
        tick();
        int now = 0;
        for (ItemMine1* m : members<ItemMine1>(ItemList))
            if (m->CurState == 19 && m->X > 1316) ++now;
        // Two mines bursting in the same tick would add a single entry, so the size check below
        // also proves that they went off separately.
        if (now < armed) bursts.push_back(t);
        armed = now;
    }
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[1] - bursts[0], 10);
    EXPECT_EQ(rescue->Phase, ControlEvent3_2::EV32_TRIGGER);
    int outside = 0;  // the one outside the yard lies on, armed
    for (ItemMine1* m : members<ItemMine1>(ItemList))
        if (m->X < 1316 && m->CurState == 19) ++outside;
    EXPECT_EQ(outside, 1);
}

// Where each hero is put to start the rescue, and the Swapped value expected from it: 1 when hero
// 2 is the one in the corner. With one hero, x2 and y2 are not used.
struct RescueCase {
    const char* name;
    bool two;
    int x1, y1, x2, y2;
    char swapped;
};
class Stage3Rescue : public Stage3Scenes, public testing::WithParamInterface<RescueCase> {};
INSTANTIATE_TEST_SUITE_P(Corner, Stage3Rescue,
                         testing::Values(RescueCase{"hero 1 in the corner", true, 1450, 870, 1350, 920, 0},
                                         RescueCase{"hero 2 in the corner", true, 1350, 920, 1450, 870, 1},
                                         RescueCase{"one hero", false, 1450, 870, 0, 0, 0}));

TEST_P(Stage3Rescue, TheNearHeroFreesTheCondenserAndTheLongTalkEndsWithKey62AndItsLeaving)
{
    const RescueCase& c = GetParam();
    {
        SCOPED_TRACE(c.name);
        enterStage3Yard(true, c.two, 1300, 900, 1310, 930);
        Stage3SAVE[9] = 1;
        auto* rescue = new ControlEvent3_2(45, 50, 55);
        EffectList.addActor(rescue);
        // With no mines laid, the clearing phase is over within these three ticks, and the heroes'
        // entry positions do not set off the trigger.
        tick(3);
        ASSERT_EQ(rescue->Phase, ControlEvent3_2::EV32_TRIGGER);
        PlayerCPUPTR->initPosition(c.x1, c.y1);
        if (c.two) PlayerFANPTR->initPosition(c.x2, c.y2);
        // The comparisons with >= here and in the talk loop rely on the phases being declared in
        // the order they are played.
        ASSERT_TRUE(tickUntil([&] { return rescue->Phase >= ControlEvent3_2::EV32_USEKEY; }));
        EXPECT_EQ(rescue->Swapped, c.swapped);
        ASSERT_TRUE(tickUntil([&] { return rescue->Phase == ControlEvent3_2::EV32_TALK && rescue->ViewReady == 1; }));
        std::vector<int> pages;
        bool heldOn19 = false;
        ASSERT_TRUE(pressUntil([&] {
            if (rescue->Phase >= ControlEvent3_2::EV32_LEAVE) return true;
            if (pages.empty() || pages.back() != rescue->Page) pages.push_back(rescue->Page);
            // Enter is being pressed all the while, so a count above 3 on page 19 shows that the
            // page does not simply give way to the key.
            if (rescue->Page == 19 && rescue->StateCount > 3) heldOn19 = true;
            return false;
        }));
        EXPECT_TRUE(heldOn19);
        EXPECT_EQ(std::count(pages.begin(), pages.end(), 4), c.two ? 1 : 0);
        auto disks = members<KeyDisk>(ItemList);
        ASSERT_EQ(disks.size(), 1u);
        EXPECT_EQ(int(disks.front()->kind), 62);
        // The leaving needs no more key presses. The flag falls at its end, and by then slot 55
        // must be empty and the view free again.
        ASSERT_TRUE(tickUntil([&] { return Stage3SAVE[9] == 0; }));
        EXPECT_FALSE(slotAlive(55));
        EXPECT_EQ(MoveViewFlagSt3, 1);
    }
}

}  // namespace

// Stages 0 and 1 as placed, headless on the synthetic data set, with one hero and with two: the
// arena from the step inside to the broken wall, its lane enemies beaten through their own death;
// the jail after key 58, its guards beaten, to the special key; and the hint man, hit and heard,
// then heard again in short after the stage was entered anew.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemy_info.h"
#include "enemies/motors/condens.h"
#include "engine/input/keyboard.h"
#include "engine/maps/zmap.h"
#include "scripts/hints/stage_hints.h"
#include "scripts/stage0/arena_scene.h"
#include "scripts/stage0/capacitor_scene.h"
#include "enemies/events/e1_motor.h"
#include "scripts/stage0/island_scene.h"
#include "scripts/stage1/jail_scene.h"
#include "tests/scripts/placed_scenes.h"
#include "objects/keys/key_items.h"
#include "stages/object_placement.h"
#include "enemies/soldiers/high_quality.h"
#include "scripts/kit/event_characters.h"
#include "play/stage_module.h"
#include "play/stage_services.h"
#include "world/stage_state.h"
#include "objects/terrain/scenery.h"

namespace {

class ScenesRun : public scripttest::PlacedScenesByHeroes {};

TEST_P(ScenesRun, TheArenaShutsFightsItsFourLanesAndBreaksItsFarWallOpen)
{
  enterPlaced(0, 2700, 1140);
  ASSERT_EQ(Stage1SAVE[26], 1);
  ASSERT_EQ(count<ControlEvent1>(EffectList), 1);
  // Hero 1 walks right into the arena, where hero 2 already waits.
  if (two()) PlayerFANPTR->initPosition(2780, 1160);
  press(P1RightKey);
  ControlEvent1* opening = members<ControlEvent1>(EffectList)[0];
  ASSERT_TRUE(playWhile([&] { return opening->Phase == 1; }, {}, 400));
  release(P1RightKey);
  int entrance = 0;
  ASSERT_TRUE(playWhile([&] {
    entrance = std::max<int>(entrance, getZHeight(2564, 1100));
    return count<ControlEvent1>(EffectList) == 1;
  }));
  EXPECT_EQ(entrance, 900) << "the entrance shut behind the heroes";
  ASSERT_EQ(count<Control5Stage1>(ControlList), 1);
  ASSERT_TRUE(playWhile([] { return count<Control5Stage1>(ControlList) == 1; }, {50, 51, 52, 53}));
  EXPECT_GE(ViewX, ArenaViewLeft);
  ASSERT_EQ(count<ControlEvent1_2>(EffectList), 1);
  const int pieces = count<Backobj>(EffectList);
  ASSERT_TRUE(playWhile([] { return count<ControlEvent1_2>(EffectList) == 1; }));
  EXPECT_EQ(Stage1SAVE[26], 0);
  EXPECT_EQ(HighQualityPTR, nullptr) << "the guard ran off";
  EXPECT_EQ(getZHeight(2700, 1092), 300) << "the far wall is down";
  EXPECT_LT(getZHeight(2564, 1100), 900) << "the entrance open again";
  EXPECT_EQ(count<Backobj>(EffectList), pieces + 6) << "the broken wall's six pieces";
  EXPECT_EQ(CanScroll, 1);
  EXPECT_FALSE(hero(1).held());
}

TEST_P(ScenesRun, TheCapacitorPairWakesAfterItsTalkAndTheirRespawnersStartOnceBothAreBeaten)
{
  enterPlaced(0, 3040, 970);
  ASSERT_EQ(Stage1SAVE[28], 1);
  ASSERT_EQ(count<ControlEvent3>(EffectList), 1);
  ASSERT_TRUE(playWhile([] { return count<ControlEvent3>(EffectList) == 1; }, {38, 39}));
  EXPECT_EQ(Stage1SAVE[28], 0);
  EXPECT_EQ(count<ControlCondens>(ControlList), 2);
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_FALSE(hero(1).held());
}

TEST_P(ScenesRun, TheIslandsMotorComesOutOfTheBurstCapacitorTalksAndFliesOff)
{
  enterPlaced(0, 1400, 1160);
  ASSERT_EQ(Stage1SAVE[21], 1);
  ASSERT_EQ(count<ControlEvent4>(EffectList), 1);
  ASSERT_TRUE(burstCapacitor(1446, 1096, Stage1SAVE[20]));
  // The scene waits for the island to be clear of the stage's own enemies.
  ASSERT_TRUE(beatAllIn({1310, 1000, 1590, 1204}, [](const Realactor* e) { return dynamic_cast<const E1_MOTOR*>(e) != nullptr; }));
  ASSERT_TRUE(playWhile([] { return count<ControlEvent4>(EffectList) == 1; }, {}, 5000));
  EXPECT_EQ(Stage1SAVE[21], 0);
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_FALSE(hero(1).held());
}

TEST_P(ScenesRun, TheJailOpensAfterKey58AndTheOldManHandsOverTheSpecialKey)
{
  enterPlaced(1, 880, 1010);
  ASSERT_EQ(Stage1SAVE[14], 1);
  Stage1SAVE[14] = 2;  // as KeyProcess(58) leaves it
  ASSERT_NE(OldManPTR, nullptr);
  ASSERT_EQ(count<ControlEvent2>(EffectList), 1);
  bool ok = playWhile([] { return count<ControlEvent2>(EffectList) == 1; }, {7, 8});
  ASSERT_TRUE(ok);
  EXPECT_EQ(Stage1SAVE[14], 0);
  EXPECT_EQ(OldManPTR, nullptr) << "the old man walked away";
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_EQ(count<SpecialKey>(ItemList), 1);
  EXPECT_FALSE(hero(1).held());
}

TEST_P(ScenesRun, TheHintManIsHeardInFullThenInShortAfterTheStageIsEnteredAgain)
{
  enterPlaced(1, 680, 778);
  ASSERT_EQ(Stage1SAVE[12], 1);
  auto hintMan = [] {
    const auto found = members<HintMan>(BackList);
    return found.empty() ? nullptr : found[0];
  };
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit == 0 ? "first visit" : "second visit");
    HintMan* man = hintMan();
    ASSERT_NE(man, nullptr);
    PlayerCPUPTR->Flip = 0;
    // Hero 1's blow lands as the heroes' hit scan delivers it.
    man->setAttacked(10, 0, 0);
    tick();
    ASSERT_EQ(man->TalkFlag, 1) << "caught by the hit";
    EXPECT_EQ(PauseFlag, 1);
    int highest = 0;
    ASSERT_TRUE(playWhile([&] {
      highest = std::max<int>(highest, man->TalkStep);
      return man->TalkFlag != 0;
    }, {}, 8000));
    EXPECT_EQ(highest, visit == 0 ? 21 : 10) << "the full talk, then the short one";
    EXPECT_EQ(Stage1SAVE[12], 0);
    EXPECT_EQ(PauseFlag, 0);
    EXPECT_EQ(CanScroll, 1);
    // One hit a visit: the blow finds nothing to hit.
    EXPECT_EQ(man->HittableBy1, 0);
    EXPECT_EQ(man->HittableBy2, 0);
    if (visit == 0) reenter(1, 680, 778);
  }
}

INSTANTIATE_TEST_SUITE_P(Heroes, ScenesRun, ::testing::Values(false, true), scripttest::heroesName);

}  // namespace


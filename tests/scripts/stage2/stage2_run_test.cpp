// Stage 2 as placed, headless on the synthetic data set, with one hero and with two: the switch
// room pressed down, up, down for key 60; the boy's first meeting and then key 61 used from the
// key ring at his door, to the special key; the gauntlet from its entry scene to the diodes'
// respawners with every wave beaten.
#include <gtest/gtest.h>

#include "enemies/diodes/diod.h"
#include "heroes/items/item_select_screen.h"
#include "scripts/stage2/boy_scenes.h"
#include "scripts/stage2/gauntlet.h"
#include "scripts/stage2/gauntlet_scene.h"
#include "tests/fixtures/dataset_scripts.h"
#include "tests/scripts/placed_scenes.h"
#include "world/events/event_characters.h"
#include "world/keys/key_items.h"
#include "world/object_placement.h"
#include "world/stage_state.h"

namespace {

class Stage2Run : public scripttest::PlacedScenesByHeroes {};

TEST_P(Stage2Run, TheSwitchesPressedDownUpDownDropKey60)
{
  enterPlaced(2, 1060, 940);
  ASSERT_EQ(Stage2SAVE[33], 1);
  // Hero 1 steps onto the left pad, then onto the right one; the middle one stays up.
  for (int x : {940, 1004}) {
    PlayerCPUPTR->initPosition(x, 935);
    tick(4);
  }
  PlayerCPUPTR->initPosition(1060, 940);
  ASSERT_TRUE(playWhile([] { return count<KeyDisk>(ItemList) == 0; }, {}, 400));
  EXPECT_EQ(Stage2SAVE[33], 0);
}

TEST_P(Stage2Run, TheBoyPleadsThenKey61AtHisDoorFreesHimAndHeLaysTheSpecialKey)
{
  enterPlaced(2, 1500, 1330);
  ASSERT_EQ(Stage2SAVE[15], 1);
  ASSERT_EQ(count<ControlStage2Event1>(EffectList), 1);
  ASSERT_TRUE(playWhile([] { return count<ControlStage2Event1>(EffectList) == 1; }));
  EXPECT_EQ(Stage2SAVE[15], 0);
  EXPECT_EQ(PauseFlag, 0);

  // The user of the key: hero 2 when both play.
  Player* user = two() ? static_cast<Player*>(PlayerFANPTR) : PlayerCPUPTR;
  char& barFlag = two() ? FANItemFlag : CPUItemFlag;
  user->initPosition(1570, 1304);
  ItemSelectScreen* ring = user->ItemScreen;
  ring->addKey(61, 1);
  barFlag = 2;
  ring->BarCount = 0;
  tick(11);
  ring->UseRequest = 1;
  ASSERT_TRUE(playWhile([] { return count<ControlStage2Event2>(EffectList) == 0; }, {}, 200));
  EXPECT_EQ(members<ControlStage2Event2>(EffectList)[0]->User, two() ? 2 : 1);
  EXPECT_EQ(ring->getNumberKey(61), 0);
  ASSERT_TRUE(playWhile([] { return count<ControlStage2Event2>(EffectList) == 1; }));
  EXPECT_EQ(Stage2SAVE[16], 0);
  EXPECT_EQ(PauseFlag, 0);
  ASSERT_TRUE(playWhile([] { return count<SpecialKey>(ItemList) == 0; }, {}, 400));
  const auto keys = members<SpecialKey>(ItemList);
  EXPECT_EQ(std::make_pair(keys[0]->X, keys[0]->Y), std::make_pair(1566, 1300));
}

TEST_P(Stage2Run, TheGauntletRunsFromItsEntrySceneThroughFourWavesToTheDiodes)
{
  enterPlaced(2, 640, 960);
  ASSERT_EQ(Stage2SAVE[40], 1);
  ASSERT_EQ(count<ControlStage2Event3>(EffectList), 1);
  ASSERT_TRUE(playWhile([] { return count<ControlStage2Event3>(EffectList) == 1; }));
  ASSERT_EQ(count<Control2Stage2>(ControlList), 1);
  ASSERT_TRUE(playWhile([] { return count<Control2Stage2>(ControlList) == 1; }, {11, 12, 13, 14}, 40000));
  EXPECT_EQ(Stage2SAVE[40], 0);
  EXPECT_EQ(count<ControlDiod>(ControlList), 4);
}

INSTANTIATE_TEST_SUITE_P(Heroes, Stage2Run, ::testing::Values(false, true), scripttest::heroesName);

}  // namespace

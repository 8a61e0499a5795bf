// Stage 2 as placed, headless on the synthetic data set, with one hero and with two: the switch
// room pressed down, up, down for key 60; the boy's first meeting and then key 61 used from the
// key ring at his door, to the special key; the gauntlet from its entry scene to the diodes'
// respawners with every wave beaten.
#include <gtest/gtest.h>

#include "enemies/drifters/diod.h"
#include "engine/maps/zmap.h"
#include "heroes/items/item_select_screen.h"
#include "scripts/stage2/boy_scenes.h"
#include "scripts/stage2/gauntlet.h"
#include "scripts/stage2/gauntlet_scene.h"
#include "scripts/stage2/stage2_floors.h"
#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/scripts/placed_scenes.h"
#include "scripts/kit/event_characters.h"
#include "objects/keys/key_items.h"
#include "stages/object_placement.h"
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

  // The stage's own enemies in the boy's yard are beaten first, so that none knocks the key's user
  // off the door.
  ASSERT_TRUE(beatAllIn({1424, 1280, 1664, 1376}, [](const Realactor*) { return false; }));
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

TEST_P(Stage2Run, ThePlatformSinksOnceItsCapacitorBurstsAndTheBridgeBreaksUnderAHero)
{
  enterPlaced(2, 1270, 1315);
  if (two()) PlayerFANPTR->initPosition(1290, 1318);
  ASSERT_EQ(Stage2SAVE[19], 1);
  ASSERT_EQ(count<ControlStage2Event4>(EffectList), 1);
  ControlStage2Event4* platform = members<ControlStage2Event4>(EffectList)[0];
  ASSERT_EQ(PlayerCPUPTR->Z, fixtures::DatasetPlatformFloor);
  // Blows on the platform's capacitor until it bursts.
  ASSERT_TRUE(burstCapacitor(1319, 1296, Stage2SAVE[19]));
  // Hero 1 rides the platform down until it is dropped below 250.
  bool rode = false, dropped = false;
  ASSERT_TRUE(playWhile([&] {
    if (!listed(EffectList, platform)) return false;
    if (!dropped && PlayerCPUPTR->CurState == 7) dropped = true;
    if (!dropped && platform->Height < 400 && PlayerCPUPTR->Z == platform->Height) rode = true;
    return true;
  }, {}, 400));
  EXPECT_TRUE(rode);
  EXPECT_TRUE(dropped);
  EXPECT_EQ(getZHeight(1270, 1315), 1) << "the platform at the bottom";

  // On the bridge's middle the deck cracks, and falls 33 ticks later.
  ControlStage2Event5* bridge = members<ControlStage2Event5>(EffectList)[0];
  tick(40);
  placeHeroes(1080, 1110);
  ASSERT_EQ(PlayerCPUPTR->Z, fixtures::DatasetBridgeFloor);
  ASSERT_TRUE(playWhile([&] { return bridge->State == ControlStage2Event5::BRIDGE_WHOLE; }, {}, 20));
  EXPECT_EQ(Stage2SAVE[22], 0);
  int ticks = 0;
  ASSERT_TRUE(playWhile([&] { return ++ticks, bridge->State == ControlStage2Event5::BRIDGE_CRACKING; }, {}, 60));
  EXPECT_EQ(ticks, 34);
  EXPECT_EQ(PlayerCPUPTR->CurState, 7) << "the hero falls with the deck";
  ASSERT_TRUE(playWhile([&] { return listed(EffectList, bridge); }, {}, 30));
}

INSTANTIATE_TEST_SUITE_P(Heroes, Stage2Run, ::testing::Values(false, true), scripttest::heroesName);

}  // namespace

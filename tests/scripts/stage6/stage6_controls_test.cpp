// Stage 6's triggers on the bare stage with real heroes: the treasure strip, the two ambushes, the
// hidden bonus, the snowfall trigger, the special door and the warp platform.
#include <gtest/gtest.h>

#include <memory>

#include "enemies/motors/mouse.h"
#include "enemies/walk_bomb/walk_bomb.h"
#include "heroes/items/item_select_screen.h"
#include "scripts/stage6/snow_weather.h"
#include "scripts/stage6/special_door.h"
#include "scripts/stage6/stage6_controls.h"
#include "tests/heroes/course_fixture.h"
#include "tests/scripts/script_fixture.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "stages/object_placement.h"

namespace {

using scripttest::ScriptFixture;

class Stage6Controls : public ScriptFixture {
 protected:
  void SetUp() override { enterBare(6, true, true); }
  static void place(int n, int x, int y, char state = 1, int z = -1)
  {
    Player& p = *hero(n).object;
    p.X = x, p.Y = y, p.CurState = state;
    if (z >= 0) p.Z = z;
  }
};

TEST_F(Stage6Controls, TheTreasureStripGivesADropPerPunchAfterAStandUpToTwenty)
{
  struct Case {
    const char* name;
    int x, y;
    bool drops;
  } cases[] = {
      {"left edge, low", 31, 1710, true}, {"too far right", 32, 1710, false}, {"too high up", 31, 1709, false},
      {"deep in the strip", 0, 1800, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemList.delList();
    Stage6SAVE[6] = 1;
    Stage6Control1 spot;
    place(2, 600, 1100);
    place(1, c.x, c.y, 100);
    EXPECT_EQ(spot.process(), 1);
    EXPECT_EQ(spot.counter, c.drops ? 1 : 0);
    EXPECT_EQ(Stage6SAVE[6], c.drops ? 0 : 1);
    EXPECT_EQ(ItemList.head != nullptr, c.drops);
  }
  // Holding the combo gives one drop; a stand in between re-arms the hero; hero 2 has its own.
  Stage6Control1 spot;
  place(1, 10, 1720, 100);
  spot.process();
  spot.process();
  EXPECT_EQ(spot.counter, 1);
  place(1, 10, 1720, 1);
  spot.process();
  place(1, 10, 1720, 100);
  place(2, 12, 1730, 100);
  spot.process();
  EXPECT_EQ(spot.counter, 3);
  // At most twenty, and the script ends on the twentieth.
  char result = 1;
  for (int i = 0; i < 40 && result == 1; ++i) {
    place(1, 10, 1720, static_cast<char>(i % 2 == 0 ? 1 : 100));
    place(2, 600, 1100);
    result = spot.process();
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(spot.counter, 20);
}

TEST_F(Stage6Controls, TheMouseAmbushWaitsForTheViewAndLeavesTheGloveWhenItsMouseIsGone)
{
  auto ambush = std::make_unique<Stage6Control2>();
  for (auto [vx, vy] : {std::pair{350, 1000}, std::pair{400, 1420}}) {
    ViewX = vx, ViewY = vy;
    EXPECT_EQ(ambush->process(), 1);
    EXPECT_EQ(count<ControlMouse>(ControlList), 0);
  }
  ViewX = 351, ViewY = 1419;
  ambush->process();
  ASSERT_EQ(count<ControlMouse>(ControlList), 1);
  EXPECT_EQ(std::get<7>(members<ControlMouse>(ControlList)[0]->stored), 1);
  EXPECT_TRUE(slotAlive(1));  // alive at once, while the respawner still counts
  EXPECT_EQ(ambush->process(), 1);
  EXPECT_EQ(count<ItemPowerGlove1>(ItemList), 0);
  // The mouse comes once the count passes 15000. When it is lost (its slot freed, not beaten)
  // the glove comes all the same.
  raiseFloor({500, 1500, 720, 1720});
  ControlList.addControl(ambush.release());
  tick(30);
  ASSERT_EQ(count<Mouse>(EnemyList), 1);
  EXPECT_EQ(count<ItemPowerGlove1>(ItemList), 0);
  EnemyList.delList();
  EnemyInfo[1] = {0, 0, nullptr};
  tick(1);
  EXPECT_EQ(count<ItemPowerGlove1>(ItemList), 1);
  EXPECT_EQ(count<Stage6Control2>(ControlList), 0);
}

TEST_F(Stage6Controls, TheWalkingBombAmbushBringsFiveRespawnersAndItsSupplies)
{
  Stage6Control4 ambush(22, 26);
  for (auto [vx, vy] : {std::pair{1040, 1000}, std::pair{500, 1150}}) {
    ViewX = vx, ViewY = vy;
    EXPECT_EQ(ambush.process(), 1);
  }
  ViewX = 1039, ViewY = 1149;
  EXPECT_EQ(ambush.process(), 0);
  const auto bombs = members<ControlWalkBomb>(ControlList);
  ASSERT_EQ(bombs.size(), 5u);
  const int xs[] = {1227, 1096, 1312, 1141, 902};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(std::get<0>(bombs[k]->stored), xs[k]);
    EXPECT_EQ(std::get<3>(bombs[k]->stored), 22 + k);
    EXPECT_EQ(std::get<4>(bombs[k]->stored), k);
    EXPECT_EQ(std::get<5>(bombs[k]->stored), 1);
  }
  EXPECT_EQ(count<ItemEnergy1>(ItemList), 1);
  EXPECT_EQ(count<ItemDrink>(ItemList), 2);
}

TEST_F(Stage6Controls, TheHiddenBonusIsFoundInsideItsSpotByEitherHero)
{
  struct Case {
    int x, y;
    bool found;
  } cases[] = {{1096, 1452, true}, {1095, 1455, false}, {1117, 1455, false}, {1116, 1460, true}, {1100, 1461, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    ItemList.delList();
    Stage6Control5 spot;
    place(1, 600, 1100);
    place(2, c.x, c.y);
    EXPECT_EQ(spot.process(), c.found ? 0 : 1);
    auto bonus = members<ItemBonus>(ItemList);
    ASSERT_EQ(bonus.size(), c.found ? 1u : 0u);
    if (c.found) { EXPECT_EQ(bonus[0]->X, 1098); }
  }
}

TEST_F(Stage6Controls, EitherBrokenRockOfThePassageStartsTheCalmSnowfall)
{
  for (int rock : {3, 4}) {
    WeatherByControl = 0;
    Stage6SAVE[3] = Stage6SAVE[4] = 1;
    Stage6Control6 trigger;
    EXPECT_EQ(trigger.process(), 1);
    EXPECT_EQ(WeatherByControl, 0);
    Stage6SAVE[rock] = 0;
    EXPECT_EQ(trigger.process(), 0);
    EXPECT_EQ(WeatherByControl, 1);
  }
  Stage6SAVE[3] = Stage6SAVE[4] = 1;
}

TEST_F(Stage6Controls, TheWarpTakesAHeroOnThePlatformAtItsHeightHero1First)
{
  struct Case {
    const char* name;
    int x1, y1, z1, x2, y2, z2;
    int warped;  // 0 none
  } cases[] = {
      {"hero 1 on the platform", 600, 1150, 1311, 700, 1100, 0, 1},
      {"both on it: hero 1 only", 600, 1150, 1311, 620, 1160, 1311, 1},
      {"hero 1 jumping, hero 2 standing", 600, 1150, 1340, 620, 1160, 1311, 2},
      {"one pixel too low", 600, 1150, 1310, 700, 1100, 0, 0},
      {"left edge", 590, 1150, 1311, 700, 1100, 0, 0},
      {"right edge", 634, 1164, 1311, 700, 1100, 0, 1},
      {"bottom edge", 600, 1165, 1311, 700, 1100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    initCurStateFuncPTR();
    place(1, c.x1, c.y1, 1, c.z1);
    place(2, c.x2, c.y2, 1, c.z2);
    ControlWarp_Ruzidozi warp;
    EXPECT_EQ(warp.process(), 1);
    // It ends in the next tick, once the hero it took is seen warping.
    EXPECT_EQ(warp.process(), c.warped ? 0 : 1);
    for (int n : {1, 2}) {
      const ScriptHero h = hero(n);
      const bool warped = n == c.warped;
      EXPECT_EQ(h.object->CurState, warped ? 79 : 1) << "hero " << n;
      EXPECT_EQ(h.held(), warped) << "hero " << n;
      if (!warped) continue;
      EXPECT_EQ(h.object->WarpCode, 100);
      EXPECT_EQ(h.object->ActCount, 0);
      EXPECT_EQ(*h.markX, h.object->X);
      EXPECT_EQ(*h.markY, h.object->Y);
      h.object->WarpCode = 0;
    }
  }
}

// A blow landing in the tick the platform takes a hero commits its hit state over the warp. The
// platform gives that hero back and takes it again while it stands on it; one knocked off it is
// left to its player, and the platform waits for the next hero on it.
TEST_F(Stage6Controls, AWarpCutOffByABlowIsTakenAgainAndNeverLeavesTheHeroHeld)
{
  struct Case {
    const char* name;
    int xAfterBlow;  // where the blow leaves hero 1
    bool takenAgain;
  } cases[] = {
      {"still on the platform", 620, true},
      {"knocked off it", 660, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    initCurStateFuncPTR();
    place(1, 620, 1150, 2, 1311);
    place(2, 700, 1100, 1, 0);
    ControlWarp_Ruzidozi warp;
    EXPECT_EQ(warp.process(), 1);
    ASSERT_EQ(PlayerCPUPTR->CurState, 79);
    place(1, c.xAfterBlow, 1150, 12, 1311);
    EXPECT_EQ(warp.process(), 1);
    EXPECT_EQ(PlayerCPUPTR->CurState, c.takenAgain ? 79 : 12);
    EXPECT_EQ(hero(1).held(), c.takenAgain);
    if (c.takenAgain) {
      EXPECT_EQ(warp.process(), 0);
    } else {
      place(1, 620, 1150, 1, 1311);
      EXPECT_EQ(warp.process(), 1);
      EXPECT_EQ(PlayerCPUPTR->CurState, 79);
    }
  }
}

class SpecialDoor : public ScriptFixture {
 protected:
  void SetUp() override
  {
    enterBare(6, true, true);
    EffectList.delList();
  }
  ControlSpecialOpenDoor* build()
  {
    auto* door = new ControlSpecialOpenDoor();
    EffectList.addActor(door);
    return door;
  }
};

TEST_F(SpecialDoor, AKeyUseOpensItWalksTheUserInAndAsksForTheRoom)
{
  Stage6SAVE[22] = 1;
  ControlSpecialOpenDoor* door = build();
  EXPECT_EQ(SpDoor, door);
  EXPECT_EQ(door->State, ControlSpecialOpenDoor::Waiting);
  EXPECT_EQ(door->Size, 0);
  tick(20);
  EXPECT_EQ(door->State, ControlSpecialOpenDoor::Waiting);
  openSpecialDoor(2);
  EXPECT_EQ(door->User, 2);
  tick(1);
  EXPECT_TRUE(hero(2).held());
  EXPECT_FALSE(hero(1).held());
  const int frozenX = PlayerFANPTR->X;
  EXPECT_EQ(EventFANx, frozenX);
  // 100 ticks still, then 60 ticks of sliding, one row a tick. The user levels up meanwhile: the
  // door walks the new object.
  tick(100);
  EXPECT_EQ(door->State, ControlSpecialOpenDoor::Pause);
  levelUp(2);
  tick(1);
  EXPECT_EQ(door->State, ControlSpecialOpenDoor::Sliding);
  tick(1);
  EXPECT_EQ(door->Size, 1);
  tick(59);
  EXPECT_EQ(door->Size, 60);
  EXPECT_EQ(door->State, ControlSpecialOpenDoor::WalkIn);
  tick(1);
  EXPECT_EQ(PlayerFANPTR->CurState, 2);
  EXPECT_EQ(EventFANx, 303);
  EXPECT_EQ(EventFANy, 1550);
  // From the 31st tick the door asks for the room, and the stage leaves for it.
  tick(30);
  EXPECT_EQ(ChangeStageToEvent, 0);
  EXPECT_EQ(end(), StagePass::Go);
  tick(1);
  EXPECT_EQ(end(), StagePass::Leave);
  EXPECT_EQ(NextStage, 14);
  EXPECT_EQ(SpDoor, nullptr);
}

TEST_F(SpecialDoor, AfterTheRoomItIsSeenClosingAndStaysShut)
{
  Stage6SAVE[22] = 0;
  ControlSpecialOpenDoor* door = build();
  EXPECT_EQ(door->State, ControlSpecialOpenDoor::Closing);
  EXPECT_EQ(door->Size, 60);
  // The first picture's step already moved it once.
  tick(57);
  EXPECT_EQ(door->Size, 2);
  tick(1);
  EXPECT_EQ(door->Size, 1);
  EXPECT_EQ(door->State, ControlSpecialOpenDoor::Shut);
  tick(1);
  EXPECT_EQ(door->Size, 0);
  // It never opens by itself, and a door that is gone is not reached.
  tick(200);
  EXPECT_EQ(door->Size, 0);
  EffectList.delList();
  EXPECT_EQ(SpDoor, nullptr);
  openSpecialDoor(1);
  Stage6SAVE[22] = 1;
}

class SpecialDoorKey : public hero_test::HeroCourseStage {};

// The course stage carries a cell with the special door's warp attribute.
TEST_F(SpecialDoorKey, FiveSpecialKeysUsedOnTheDoorCellOpenIt)
{
  enterCourse();
  auto* door = new ControlSpecialOpenDoor();
  EffectList.addActor(door);
  ItemSelectScreen* bar = PlayerCPUPTR->ItemScreen;
  PlayerCPUPTR->initPosition(fixtures::DatasetDoorCellX + 4, fixtures::DatasetKeyCellsY + 4);
  bar->addKey(51, 5);
  CPUItemFlag = 2;
  bar->BarCount = 0;
  for (int t = 0; t < 11; ++t) bar->process2();
  bar->UseRequest = 1;
  for (int t = 0; t < 100 && door->State == ControlSpecialOpenDoor::Waiting; ++t) bar->process2();
  EXPECT_EQ(door->State, ControlSpecialOpenDoor::Opened);
  EXPECT_EQ(door->User, 1);
  CPUItemFlag = 0;
}

}  // namespace

// Stage 6 as built by its placement, run headless with one and with two heroes: the special door
// opened by five special keys used through the item bar leads into the special room, the room is played through
// with Enter, and stage 6 comes back at entry point 3 with the door closing behind the special-level
// heroes; and the warp platform leads to the boss-4 stage.
#include <gtest/gtest.h>

#include "bosses/boss4/boss4_stage.h"
#include "engine/input/keyboard.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/stage6/snow_weather.h"
#include "scripts/stage6/special_door.h"
#include "scripts/special_room/special_room.h"
#include "tests/fixtures/dataset/stages/dataset_special_room.h"
#include "tests/stages/stage_fixture.h"
#include "stages/object_placement.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {

class Stage6Story : public stagetest::StageFixture {
 protected:
  void enterStage6(bool fan)
  {
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, fan);
    resetStageFlags();
    StartPoint = 0;
    enter(6);
  }
  // The room from its load step to its way out, Enter held all along.
  static void playRoom()
  {
    ASSERT_EQ(MainProcessPTR, loadStageSpecial_Event);
    ASSERT_EQ((*MainProcessPTR)(), 1);
    ASSERT_EQ((*MainProcessPTR)(), 1);
    beginSpecialRoomPlay();
    StagePass pass = StagePass::Go;
    for (int i = 0; i < 20000 && pass == StagePass::Go; ++i) {
      setKey(0x1C, 1);
      pass = specialRoomPass();
    }
    ASSERT_EQ(pass, StagePass::Leave);
    endSpecialRoomPlay(pass);
  }
  void throughTheDoorAndBack(bool fan)
  {
    enterStage6(fan);
    tick(300);  // the heroes walk out of the gate they came through
    EnemyList.delList();
    ASSERT_NE(SpDoor, nullptr);
    EXPECT_EQ(SpDoor->State, ControlSpecialOpenDoor::Waiting);
    // Hero 1 uses five special keys on the door's cells through its item bar.
    PlayerCPUPTR->initPosition(fixtures::Stage6DoorX0 + 12, fixtures::Stage6DoorY0 + 4);
    ItemSelectScreen* bar = PlayerCPUPTR->ItemScreen;
    bar->addKey(51, 5);
    CPUItemFlag = 2;
    bar->BarCount = 0;
    for (int t = 0; t < 11; ++t) bar->process2();
    bar->UseRequest = 1;
    for (int t = 0; t < 100 && SpDoor->State == ControlSpecialOpenDoor::Waiting; ++t) bar->process2();
    CPUItemFlag = 0;
    ASSERT_EQ(SpDoor->State, ControlSpecialOpenDoor::Opened);
    EXPECT_EQ(SpDoor->User, 1);
    tick(400);
    ASSERT_EQ(end(), StagePass::Leave);
    EXPECT_EQ(NextStage, 14);
    playRoom();
    EXPECT_EQ(MainProcessPTR, loadStage6);
    EXPECT_EQ(StartPoint, 3);
    EXPECT_EQ(PlayerCPUPTR->Level, 97);
    if (fan) { EXPECT_EQ(PlayerFANPTR->Level, 97); }
    EXPECT_EQ(Stage6SAVE[21], 1);
    EXPECT_EQ(Stage6SAVE[22], 0);
    // Back in stage 6: the door closes behind them and stays shut.
    enter(6);
    tick(1);
    ASSERT_NE(SpDoor, nullptr);
    EXPECT_EQ(SpDoor->State, ControlSpecialOpenDoor::Closing);
    tick(60);
    EXPECT_EQ(SpDoor->State, ControlSpecialOpenDoor::Shut);
    EXPECT_EQ(end(), StagePass::Go);
    EXPECT_EQ(PlayerCPUPTR->Level, 97);
  }
};

TEST_F(Stage6Story, OneHeroGoesThroughTheSpecialDoorIntoTheRoomAndBack) { throughTheDoorAndBack(false); }

TEST_F(Stage6Story, TwoHeroesGoThroughTheSpecialDoorIntoTheRoomAndBack) { throughTheDoorAndBack(true); }

TEST_F(Stage6Story, TheWarpPlatformLeadsToTheBoss4Stage)
{
  enterStage6(true);
  // The heroes first walk out of the gate they came through.
  tick(300);
  ASSERT_EQ(PlayerCPUPTR->CurState, 1);
  EnemyList.delList();
  PlayerCPUPTR->initPosition(610, 1155);
  ASSERT_EQ(PlayerCPUPTR->Z, fixtures::Stage6WarpHeight);
  ViewX = 450, ViewY = 1050;
  // The stage's enemies are kept away: a blow would end the warp before it is done.
  for (int i = 0; i < 2000 && end() == StagePass::Go; ++i) {
    EnemyList.delList();
    tick(1);
  }
  ASSERT_EQ(end(), StagePass::Leave);
  EXPECT_EQ(NextStage, 13);
  EXPECT_EQ(MainProcessPTR, loadBoss4Stage);
}

}  // namespace

// The special room in the SDL window on a private X display: the hero walks to its mark, its
// first page is written out over the event picture, and the room dims before the level-up.
#include <gtest/gtest.h>

#include "engine/input/keyboard.h"
#include "heroes/player.h"
#include "scripts/special_room/special_room.h"
#include "tests/stages/stage_window.h"
#include "world/stage_state.h"

namespace {

class SpecialRoomWindow : public stagetest::StageWindowTest {};

using xdisplay::changed_in;

TEST_F(SpecialRoomWindow, TheHeroWalksTalksAndTheRoomDims)
{
  stagetest::buildHeroes(true, false);
  resetStageFlags();
  StartPoint = 0;
  stagetest::loadAndInit(loadStageSpecial_Event);
  xdisplay::Screenshot standing, talking, dimmed;
  ControlSpecialRoomEvent* room = dynamic_cast<ControlSpecialRoomEvent*>(EffectList.head);
  ASSERT_NE(room, nullptr);
  ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
    if (frame == 2) standing = photograph();
    if (room->State == 7 && room->Page == 0 && room->CurFrame == 312 && talking.width == 0) talking = photograph();
    if (room->State == 7 && talking.width != 0) setKey(0x1C, 1);
    if (room->State == 8 && room->Page == 1 && dimmed.width == 0) dimmed = photograph();
    if (dimmed.width != 0 || frame == 3000) NextStage = 10;
  }));
  ASSERT_EQ((*MainProcessPTR)(), 1);
  ASSERT_GT(dimmed.width, 0);
  // The hero walked from (160, 238) to its mark (210, 220): the floor rows around both changed.
  EXPECT_GT(changed_in(standing, talking, 100, 120, 260, 200), 0);
  // The page at hero 1's text place.
  EXPECT_GT(changed_in(standing, talking, 90, 176, 130, 196), 0);
  // The dimmed colours show over the whole picture.
  EXPECT_GT(changed_in(talking, dimmed, 0, 0, 320, 200), 0);
}

}  // namespace

// The diode room in the SDL window on a private X display: the counter blinks, the diodes fall
// in from above the screen and the key place sparkles when the room is cleared.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/drifters/diod.h"
#include "engine/video/screen.h"
#include "heroes/player.h"
#include "scripts/stage1/stage1_keys.h"
#include "tests/scripts/script_fixture.h"
#include "tests/stages/stage_window.h"
#include "objects/keys/key_items.h"

namespace {

class KeyRoomWindow : public stagetest::StageWindowTest {};

using xdisplay::changed_in;

TEST_F(KeyRoomWindow, TheCounterBlinksTheDiodsFallInAndTheKeyPlaceSparkles)
{
  stagetest::buildHeroes(true, false);
  StartPoint = 0;
  stagetest::loadAndInit(loadStage1);
  xdisplay::Screenshot hidden, shown, falling, fallen, waiting, sparkling;
  int viewX = 0, viewY = 0;
  int placeRow = -1;
  ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
    Player& hero = *PlayerCPUPTR;
    hero.Energy = hero.MaxEnergy;
    if (frame == 1) {
      hero.initPosition(920, 700);
      ViewX = 760, ViewY = 700 + hero.ViewOffsetY - 100;
    }
    if (frame == 5) hidden = photograph(), viewX = ViewX, viewY = ViewY;
    if (frame == 21) shown = photograph();
    if (frame == 3) falling = photograph();
    if (frame == 12) fallen = photograph();
    if (frame == 40) {
      auto* room = dynamic_cast<ControlKey2Stage1*>(ControlList.head);
      for (Enemycontrol* c = ControlList.head; c != nullptr && room == nullptr; c = c->next)
        room = dynamic_cast<ControlKey2Stage1*>(c);
      if (room) placeRow = room->Key->DrawRow;
      waiting = photograph();
      for (int slot = 9; slot <= 24; ++slot) EnemyInfo[slot].alive = 0;
    }
    if (frame == 60) {
      sparkling = photograph();
      NextStage = 3;
    }
  }));
  ASSERT_EQ((*MainProcessPTR)(), 1);
  ASSERT_GT(sparkling.width, 0);
  ASSERT_GE(placeRow, 0);
  // The counter's two digits over the room.
  EXPECT_GT(changed_in(hidden, shown, 946 - viewX, 305 - viewY, 980 - viewX, 330 - viewY), 0);
  // The first diode (950, 679) comes down through the top of the screen.
  EXPECT_GT(changed_in(falling, fallen, 950 - viewX - 12, 0, 950 - viewX + 12, 120), 0);
  // The key place at (836, 668) animates once the room is cleared.
  const int px = 836 - viewX, py = placeRow - viewY;
  EXPECT_GT(changed_in(waiting, sparkling, px - 32, py - 40, px + 40, py + 40), 0);
}

}  // namespace

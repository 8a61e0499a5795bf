// The snowman with its snowball on stage 6, and the two keys on stage 7, seen in the SDL window on
// a private X display: each is drawn where it stands once it is set near hero 1.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "enemies/keys/enter.h"
#include "enemies/keys/key2.h"
#include "enemies/snow/snow.h"
#include "enemies/snow/snow_ball.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "tests/stages/stage_window.h"
#include "stages/stage_modules.h"

namespace {

class SnowAndKeysWindow : public stagetest::StageWindowTest {
 protected:
  // Runs stage `load` until frame 23: at frame 20 `place` puts its enemies at hero 1's row, 40 and
  // 90 pixels in front of it; the changes at both spots.
  std::pair<int, int> drawnAt(char (*load)(), const std::function<void(int, int)>& place);
};

std::pair<int, int> SnowAndKeysWindow::drawnAt(char (*load)(), const std::function<void(int, int)>& place) {
  stagetest::buildHeroes(true, false);
  StartPoint = 0;
  stagetest::loadAndInit(load);
  xdisplay::Screenshot before, with;
  int sx = 0, sy = 0;
  ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
    const Player& hero = *PlayerCPUPTR;
    if (frame == 20) {
      before = photograph();
      EnemyList.delList();
      ItemList.delList();
      place(hero.X, hero.Y);
      sx = hero.X - ViewX;
      sy = hero.Y - getZHeight(hero.X, hero.Y) + BaseHeight - ViewY;
    }
    if (frame == 23) {
      with = photograph();
      NextStage = 3;
    }
  }));
  EXPECT_EQ((*MainProcessPTR)(), 1);
  if (with.width == 0) return {0, 0};
  return {xdisplay::changed_in(before, with, sx + 40 - 12, sy - 30, sx + 40 + 12, sy + 2),
          xdisplay::changed_in(before, with, sx + 90 - 12, sy - 30, sx + 90 + 12, sy + 2)};
}

TEST_F(SnowAndKeysWindow, ASnowmanAndItsSnowballAreDrawnOnStage6) {
  const auto [snow, ball] = drawnAt(loadStage6, [](int x, int y) {
    auto* s = new Snow(x + 40, y, 128, 80, 40, 3, 0, 1, 1);
    EnemyList.addActor(s);
    ItemList.addActor(new SnowBall(x + 90, y, 0, 1));
  });
  EXPECT_GT(snow, 0);
  EXPECT_GT(ball, 0);
}

TEST_F(SnowAndKeysWindow, ACreepingKeyAndAnEnterKeyAreDrawnOnStage7) {
  const auto [key, enter] = drawnAt(loadStage7, [](int x, int y) {
    EnemyList.addActor(new Key2(x + 40, y, 0, 0, 1));
    EnemyList.addActor(new Enter(x + 90, y, 100, 60, 40, 3, 0));
  });
  EXPECT_GT(key, 0);
  EXPECT_GT(enter, 0);
}

}  // namespace

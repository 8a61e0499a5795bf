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
  // 90 pixels in front of it; the changes at both spots, each over the floor it stands on.
  std::pair<int, int> drawnAt(char (*load)(), const std::function<void(int, int)>& place);
};

std::pair<int, int> SnowAndKeysWindow::drawnAt(char (*load)(), const std::function<void(int, int)>& place) {
  stagetest::buildHeroes(true, false);
  StartPoint = 0;
  stagetest::loadAndInit(load);
  xdisplay::Screenshot before, with;
  // Each spot's screen place: its x and the row its own floor is drawn at.
  std::pair<int, int> near, far;
  ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
    const Player& hero = *PlayerCPUPTR;
    if (frame == 20) {
      before = photograph();
      EnemyList.delList();
      ItemList.delList();
      place(hero.X, hero.Y);
      auto spot = [&](int dx) {
        return std::pair{hero.X + dx - ViewX, hero.Y - getZHeight(hero.X + dx, hero.Y) + BaseHeight - ViewY};
      };
      near = spot(40);
      far = spot(90);
    }
    if (frame == 23) {
      with = photograph();
      NextStage = 3;
    }
  }));
  EXPECT_EQ((*MainProcessPTR)(), 1);
  if (with.width == 0) return {0, 0};
  auto changed = [&](std::pair<int, int> at) {
    return xdisplay::changed_in(before, with, at.first - 12, at.second - 30, at.first + 12, at.second + 2);
  };
  return {changed(near), changed(far)};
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

// Stage 2's gauntlet in the SDL window on a private X display: its posts rise round the arena and
// the test flash runs along the fence's top side.
#include <gtest/gtest.h>

#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "scripts/stage2/gauntlet.h"
#include "tests/stages/stage_window.h"
#include "world/stage_state.h"

namespace {

class Stage2Window : public stagetest::StageWindowFixture {};

using xdisplay::changed_in;

TEST_F(Stage2Window, TheGauntletsPostsRiseAndItsTestFlashRunsAlongTheFence)
{
  stagetest::buildHeroes(true, false);
  initKey1PType1();
  StartPoint = 0;
  enter(2);
  PlayerCPUPTR->initPosition(640, 960);
  auto gauntlet = [] {
    Control2Stage2* found = nullptr;
    for (Enemycontrol* c = ControlList.head; c != nullptr && found == nullptr; c = c->next)
      found = dynamic_cast<Control2Stage2*>(c);
    return found;
  };
  for (int i = 0; i < 3000 && gauntlet() == nullptr; ++i) {
    setKey(0x1C, 1);
    tick();
  }
  setKey(0x1C, 0);
  Control2Stage2* fence = gauntlet();
  ASSERT_NE(fence, nullptr);
  // Still in its entry scene: the posts stand fresh, the view on (510, 340).
  const xdisplay::Screenshot rising = photograph();
  for (int i = 0; i < 3000 && !(fence->Phase == Control2Stage2::GAUNTLET_TEST && fence->Clock == 32); ++i) {
    setKey(0x1C, 1);
    tick();
  }
  setKey(0x1C, 0);
  ASSERT_EQ(fence->Phase, Control2Stage2::GAUNTLET_TEST);
  const xdisplay::Screenshot flashing = photograph();
  ASSERT_GT(flashing.width, 0);
  ASSERT_EQ(std::make_pair(ViewX, ViewY), std::make_pair(510, 340));
  // A box of the stage, in the view held at (510, 340).
  auto changed = [&](int x0, int y0, int x1, int y1) {
    return changed_in(rising, flashing, x0 - 510, y0 - 340, x1 - 510, y1 - 340);
  };
  // The first post, (624, 929) drawn on screen row 426, has risen.
  EXPECT_GT(changed(600, 360, 664, 430), 0);
  // The flash of the top side, (629, 384) on the screen.
  EXPECT_GT(changed(609, 364, 689, 404), 0);
}

}  // namespace

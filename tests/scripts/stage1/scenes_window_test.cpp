// Stage 0's arena talk in the SDL window on a private X display: once the view stands on the
// scene's target the talk frames show where the pages put them, and the next page replaces them.
#include <gtest/gtest.h>

#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "scripts/stage0/arena_scene.h"
#include "tests/fixtures/art/talk_font.h"
#include "tests/stages/stage_window.h"
#include "world/stage_state.h"

namespace {

class ScenesWindow : public stagetest::StageWindowFixture {};

using xdisplay::changed_in;

TEST_F(ScenesWindow, TheArenaTalkShowsItsPagesWhereTheyStand)
{
  stagetest::buildHeroes(true, false);
  initKey1PType1();
  StartPoint = 0;
  enter(0);
  PlayerCPUPTR->initPosition(2760, 1140);
  ViewX = 2600, ViewY = 1040;
  ControlEvent1* scene = nullptr;
  for (Effectactor* e = EffectList.head; e != nullptr && scene == nullptr; e = e->next)
    scene = dynamic_cast<ControlEvent1*>(e);
  ASSERT_NE(scene, nullptr);
  for (int i = 0; i < 2000 && !(scene->Phase == 4 && scene->ViewReady != 0); ++i) tick();
  ASSERT_EQ(scene->Phase, 4);
  tick(2);
  const xdisplay::Screenshot first = photograph();
  for (int i = 0; i < 400 && scene->Page == 0; ++i) {
    setKey(0x1C, 1);
    tick();
  }
  setKey(0x1C, 0);
  ASSERT_EQ(scene->Page, 1);
  tick(2);
  const xdisplay::Screenshot second = photograph();
  ASSERT_GT(second.width, 0);
  // Pages 0 and 1 stand at (190, 105) on the game's screen, their balloons rising from there: the
  // second page's frame has replaced the first's.
  EXPECT_GT(changed_in(first, second, 190, 105 - fixtures::TalkBalloonHeight, 190 + fixtures::TalkBalloonWidth, 106), 0);
}

}  // namespace

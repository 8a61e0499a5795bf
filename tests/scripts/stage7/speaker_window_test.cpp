// The key speaker in the SDL window on a private X display: the hero steps on its button, the
// speaker opens its eyes and its first page is written out.
#include <gtest/gtest.h>

#include "heroes/player.h"
#include "scripts/stage7/speaker_scripts.h"
#include "tests/stages/stage_window.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {

class SpeakerWindow : public stagetest::StageWindowTest {};

using xdisplay::changed_in;

TEST_F(SpeakerWindow, ASpeakerOpensItsEyesAndTalksWhenItsButtonIsSteppedOn)
{
  stagetest::buildHeroes(true, false);
  resetStageFlags();
  StartPoint = 2;
  stagetest::loadAndInit(loadStage7);
  xdisplay::Screenshot closed, open, page;
  Speaker_KEY* script = nullptr;
  ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
    Player& hero = *PlayerCPUPTR;
    hero.Energy = hero.MaxEnergy;
    if (frame == 1) {
      EnemyList.delList();
      for (Effectactor* e = EffectList.head; e != nullptr && script == nullptr; e = e->next)
        script = dynamic_cast<Speaker_KEY*>(e);
      hero.initPosition(950, 766);
      ViewX = 870, ViewY = 80;
    }
    if (frame == 20) closed = photograph();
    if (script != nullptr && script->Step == Speaker_KEY::KEY_TALK && open.width == 0) open = photograph();
    if (open.width != 0 && page.width == 0 && script->CurFrame > 505) page = photograph();
    if (page.width != 0 || frame == 400) NextStage = 3;
  }));
  ASSERT_EQ((*MainProcessPTR)(), 1);
  ASSERT_GT(page.width, 0);
  // The speaker's faces at (952, 122) and 45 pixels right of it, in map picture rows.
  EXPECT_GT(changed_in(closed, open, 952 - 870, 122 - 80 - 10, 952 - 870 + 80, 122 - 80 + 40), 0);
  // The first page at the speaker's text place (150, 110) on the window.
  EXPECT_GT(changed_in(open, page, 140, 100, 300, 160), 0);
}

}  // namespace

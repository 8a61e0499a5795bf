// The letter ring in the SDL window on a private X display: the hero presses the three switches
// and walks the ring, the letters come up on their spots, and the glow colour they are painted
// in brightens as the puzzle's colour flashes out.
#include <gtest/gtest.h>

#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "scripts/stage4/letter_ring.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/stages/stage_window.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {

class RingWindow : public stagetest::StageWindowTest {};

using xdisplay::changed_in;

TEST_F(RingWindow, TheLettersComeUpOnTheRingAndGlowAsTheColourFlashes)
{
  stagetest::buildHeroes(true, false);
  resetStageFlags();
  StartPoint = 0;
  stagetest::loadAndInit(loadStage4);
  xdisplay::Screenshot before, letters, bright;
  Control5Stage4* ring = nullptr;  // gone with the stage once the run ends
  int spotX[8] = {}, spotY[8] = {};
  int viewX = 0, viewY = 0;
  // Frames 3, 6 and 9 on the switch pads, 14 to 21 on the spots clockwise from spot 0.
  constexpr int Pads[3][2] = {{208, 1565}, {248, 1605}, {176, 1605}};
  ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
    Player& hero = *PlayerCPUPTR;
    hero.Energy = hero.MaxEnergy;
    if (frame == 1) {
      EnemyList.delList();
      for (Enemycontrol* c = ControlList.head; c != nullptr && ring == nullptr; c = c->next)
        ring = dynamic_cast<Control5Stage4*>(c);
      for (int i = 0; ring != nullptr && i < 8; ++i) spotX[i] = ring->SpotX[i], spotY[i] = ring->SpotY[i];
      hero.initPosition(200, 1584);
      ViewX = viewX = 40;
      ViewY = viewY = 1584 + hero.ViewOffsetY - 100;
      CanScroll = 0;  // the view stays where the photographs expect it
    }
    if (ring == nullptr) return;
    if (frame == 8) before = photograph();
    if (frame >= 3 && frame <= 9 && frame % 3 == 0) hero.initPosition(Pads[frame / 3 - 1][0], Pads[frame / 3 - 1][1]);
    if (frame >= 14 && frame <= 21) hero.initPosition(spotX[frame - 14] + 12, spotY[frame - 14] + 8);
    if (frame == 22) hero.initPosition(200, 1584);
    if (frame == 26) letters = photograph();
    if (frame == 110) {
      bright = photograph();
      NextStage = 3;
    }
  }));
  ASSERT_EQ((*MainProcessPTR)(), 1);
  ASSERT_NE(ring, nullptr);
  ASSERT_GT(bright.width, 0);
  ASSERT_EQ(Stage4SAVE[5], 0) << "the ring was solved";
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Letter i stands 9 pixels right of its spot, 20 rows above the ring's floor.
    const int x = spotX[i] + 9 - viewX, y = spotY[i] + BaseHeight - 747 - viewY;
    const int w = fixtures::DatasetSt4LetterWidth, h = fixtures::DatasetSt4LetterHeight;
    EXPECT_GT(changed_in(before, letters, x, y, x + w, y + h), w * h / 2) << "the letter comes up";
    EXPECT_GT(changed_in(letters, bright, x + 1, y + 3, x + w - 1, y + h - 1), 0) << "its colour brightens";
  }
}

}  // namespace

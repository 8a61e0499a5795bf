// The diodes seen in the SDL window on a private X display: four of them set near hero 1 on stage
// 2 are drawn with their shadows where they float; the dashers set beside an idle hero aim, dash
// at it and burst on it.
#include <gtest/gtest.h>

#include "enemies/drifters/diod.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "tests/enemies/family_window.h"
#include "tests/platform/x_display.h"
#include "tests/stages/stage_fixture.h"
#include "stages/stage_modules.h"

namespace {

class DiodesWindow : public xdisplay::SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    stagetest::startGame();
    started_ = true;
  }
  void TearDown() override {
    if (started_) stagetest::stopGame();
    SdlWindowTest::TearDown();
  }
  bool started_ = false;
};

TEST_F(DiodesWindow, FourDiodesAreDrawnWhereTheyFloat) {
  stagetest::buildHeroes(true, false);
  StartPoint = 0;
  stagetest::loadAndInit(loadStage2);
  xdisplay::Screenshot before, with;
  int screenX = 0, screenY = 0;
  ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
    const Player& hero = *PlayerCPUPTR;
    if (frame == 20) {
      before = photograph();
      // Above the hero on the screen, on its floor, red to grey from left to right.
      const int y = hero.Y - 30, x = hero.X - 45;
      for (char colour = 0; colour < 4; ++colour)
        Enemy2List.addActor(makeDiod(colour, x + 30 * colour, y, 0, 1));
      screenX = x - ViewX;
      screenY = y - getZHeight(x, y) + BaseHeight - ViewY;
    }
    if (frame == 23) {
      with = photograph();
      NextStage = 3;
    }
  }));
  ASSERT_EQ((*MainProcessPTR)(), 1);
  ASSERT_GT(with.width, 0);
  // Each diode's body stands above its point, its shadow below.
  for (int colour = 0; colour < 4; ++colour) {
    SCOPED_TRACE(colour);
    const int x = screenX + 30 * colour;
    EXPECT_GT(xdisplay::changed_in(before, with, x - 12, screenY - 24, x + 12, screenY + 4), 0);
  }
}

using DiodesFightInTheWindow = familywindow::FamilyWindowTest;

TEST_F(DiodesFightInTheWindow, TheDashersAimDashAndBurstOnTheHero) {
  using familywindow::kX;
  using familywindow::kY;
  const familywindow::Fight f = fight(loadStage2, [] {
    Enemy2List.addActor(makeDiod(0, kX + 90, kY, 0, 3));
    Enemy2List.addActor(makeDiod(1, kX + 130, kY + 4, 0, 4));
  });
  expectTheFight(f);
}

}  // namespace

// Hero 1 alone on stage 3's course of the synthetic data set, headless, steered with its preset's
// keys on the virtual keyboard.
#pragma once

#include "engine/keyboard.h"
#include "engine/screen.h"
#include "platform/present/headless_presenter.h"
#include "tests/fixtures/game_dataset.h"
#include "tests/world/stage_fixture.h"
#include "world/stage_modules.h"

namespace hero_test {

class HeroCourseStage : public stagetest::StageFixture {
 protected:
  static constexpr int StartX = 300, StartY = fixtures::DatasetCourseY + 40;

  // The stage entered with hero 1 standing at the course's start (away from the stage's own start
  // point, with the plain stand in slot 1) and the view on it.
  void enterCourse()
  {
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, false);
    StartPoint = 0;
    enter(3);
    initCurStateFuncPTR();
    PlayerCPUPTR->initPosition(StartX, StartY);
    ViewX = StartX - 160;
    ViewY = StartY + PlayerCPUPTR->ViewOffsetY - 100;
  }
};

}  // namespace hero_test

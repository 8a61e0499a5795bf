// Hero 1 alone on stage 3's course of the synthetic data set, headless (or in the SDL window, on
// the window's machine), steered with its preset's keys on the virtual keyboard.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/input/keyboard.h"
#include "engine/system/random.h"
#include "engine/video/screen.h"
#include "platform/present/headless_presenter.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "tests/stages/stage_fixture.h"
#include "stages/stage_modules.h"

namespace hero_test {

// What a run shows, frame by frame: the traced hero and the hash of the picture.
template <class Step>
struct Trace {
  std::vector<Step> steps;
  std::vector<uint64_t> hashes;
  void take(const Step& step)
  {
    hashes.push_back(pc::frame_hash(pc::video_frame()));
    steps.push_back(step);
  }
};

// `Machine` steps the stage's passes: stagetest::StageFixture headless, StageWindowFixture in the
// window.
template <class Machine>
class HeroCourseOn : public Machine {
 protected:
  static constexpr int StartX = 300, StartY = fixtures::DatasetCourseY + 40;

  // The stage entered with hero 1 standing at the course's start (away from the stage's own start
  // point, with the plain stand in slot 1) and the view on it; another stage puts the hero at the
  // same place, or on depth row `y` where that place is no floor of its.
  void enterCourse(int stage = 3, int y = StartY)
  {
    this->boot();
    initKey1PType1();
    stagetest::buildHeroes(true, false);
    enterWithHero(PlayerCPUPTR, stage, y);
  }
  // The stage entered with the heroes built; `hero` stands at the course's start (on row `y`).
  void enterWithHero(Player* hero, int stage = 3, int y = StartY)
  {
    // Stage 3's way in 3 has no gate to walk out of: the course places the hero itself.
    StartPoint = stage == 3 ? 3 : 0;
    this->enter(stage);
    this->dropStageEnemies();
    initCurStateFuncPTR();
    hero->initPosition(StartX, y);
    ViewX = StartX - 160;
    ViewY = y + hero->ViewOffsetY - 100;
  }

  // The stage's own enemies gone: a run meets only the ones it places, and draws its random
  // numbers from the start-up sequence, whatever the enemies' construction drew.
  static void dropStageEnemies()
  {
    EnemyList.delList();
    Enemy2List.delList();
    srand(1);
  }

  // Passes of the stage loop until a probe ends the stage after `lastFrame`; `hands` acts before
  // each pass. The stage is left and torn down, ready for the next run.
  template <class Hands>
  void runTo(int lastFrame, Hands hands)
  {
    for (int frame = 1; this->end() == StagePass::Go && frame <= lastFrame + 1; ++frame) {
      hands(frame);
      this->tick();
    }
    EXPECT_NE(this->end(), StagePass::Go);
    this->TearDown();
  }

  // The first traced frame in each of `states` in turn, each at or after the one before; -1 for a
  // state never reached (and every one after it).
  template <class Step>
  static std::vector<int> firstInTurn(const std::vector<Step>& steps, std::initializer_list<char> states)
  {
    std::vector<int> found;
    size_t from = 0;
    for (char state : states) {
      int at = -1;
      for (size_t i = from; i < steps.size() && (found.empty() || found.back() >= 0); ++i)
        if (steps[i].state == state) {
          at = static_cast<int>(i);
          break;
        }
      found.push_back(at);
      from = at >= 0 ? static_cast<size_t>(at) : steps.size();
    }
    return found;
  }
};
class HeroCourseStage : public HeroCourseOn<stagetest::StageFixture> {};

}  // namespace hero_test

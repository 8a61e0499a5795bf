// Headless, on stage 6 of the synthetic data set: hero 1 walks up to three hidden snowmen, which
// wake and fight, one of them hitting the hero with a snowball; a frozen snowman further on waits
// until the wake-up the stage's script would write.
#include <gtest/gtest.h>

#include "enemies/enemy_info.h"
#include "enemies/snow/snow.h"
#include "enemies/snow/snow_ball.h"
#include "engine/input/keyboard.h"
#include "engine/system/random.h"
#include "engine/maps/zmap.h"
#include "tests/heroes/course_fixture.h"

namespace {

using stagetest::FrameProbe;

constexpr int kHeroX = 300, kRowY = fixtures::DatasetCourseY + 40;
constexpr int kHidden[] = {11, 12, 13};
constexpr int kFrozen = 14;

class SnowOnStage : public hero_test::HeroCourseStage {
 protected:
  static Snow* snowman(int slot) { return static_cast<Snow*>(EnemyInfo[slot].actor); }
};

TEST_F(SnowOnStage, HiddenSnowmenWakeAndFightAThrownBallHitsTheHeroAndTheFrozenOneWaitsForItsCall) {
  enterCourse(6);
  EnemyList.delList();
  Enemy2List.delList();
  ItemList.delList();
  ControlList.delList();
  srand(1);
  int woken = 0, ballHitAt = 0, callAt = 0, frozenStoodAt = 0, energy = 0;
  bool frozenStayed = true;
  ControlList.addControl(new FrameProbe([&](int frame) {
    if (frame == 1) {
      for (int y = kRowY - 60; y < kRowY + 60; y += 8)
        for (int x = kHeroX - 200; x < 1200; x += 8) changeBlockZHeight(x, y, PlayerCPUPTR->Z, 1);  // level with the hero
      const int x = PlayerCPUPTR->X, y = PlayerCPUPTR->Y;
      const int places[][2] = {{x + 120, y - 6}, {x + 170, y}, {x + 230, y + 6}};
      for (int i = 0; i < 3; ++i)
        EnemyList.addActor(new Snow(places[i][0], places[i][1], 128, 80, 40, 3, kHidden[i], 1, 0));
      EnemyList.addActor(new Snow(x + 330, y, 128, 80, 40, 3, kFrozen, 1, 1));  // in the view: run
      energy = PlayerCPUPTR->Energy;
      return;
    }
    woken = 0;
    for (int slot : kHidden)
      if (EnemyInfo[slot].alive && snowman(slot)->CurState != 101) ++woken;
    for (auto* i = ItemList.head; i != nullptr; i = i->next) {
      const auto* ball = dynamic_cast<const SnowBall*>(static_cast<ItemBase*>(i));
      if (ball != nullptr && ball->Phase == SnowBall::Bursting && ballHitAt == 0 && PlayerCPUPTR->Energy < energy)
        ballHitAt = frame;
    }
    energy = PlayerCPUPTR->Energy;
    Snow* frozen = snowman(kFrozen);
    if (callAt == 0) {
      frozenStayed = frozenStayed && frozen->CurState == 103;
      if (ballHitAt != 0 || frame == 3500) {
        frozen->NextState = 102;  // as the stage's script wakes its snowmen
        callAt = frame;
      }
    } else if (frozenStoodAt == 0 && frozen->CurState == 1) {
      frozenStoodAt = frame;
    }
    if (frame == 4000 || frozenStoodAt != 0) NextStage = 3;
  }));
  // Hero 1 walks in among the snowmen, then steps back out of their reach.
  runTo(4000, [&](int frame) {
    if (frame == 2) press(P1RightKey);
    if (frame == 180) release(P1RightKey);
    if (frame == 220) press(P1LeftKey);
    if (frame == 300) release(P1LeftKey);
  });
  EXPECT_EQ(woken, 3);
  EXPECT_GT(ballHitAt, 0) << "a snowball hits hero 1";
  EXPECT_TRUE(frozenStayed);
  EXPECT_EQ(frozenStoodAt - callAt, 23);
}

}  // namespace

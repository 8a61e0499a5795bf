// Headless, on the synthetic data set, with hero 1 standing still: on stage 3 a nut stalks the
// hero over a 30-pixel step and lunges; a bolt leader at its post strikes the hero, walks to a new
// post on order and stands, and two followers come in through their respawners, one laying a mine
// and one rushing and throwing a bomb; on stage 7 a piano plays its tune and then attacks.
#include <gtest/gtest.h>

#include "enemies/bolts/bolt1.h"
#include "enemies/bolts/nut1.h"
#include "enemies/piano/piano.h"
#include "enemies/enemy_info.h"
#include "engine/system/random.h"
#include "engine/maps/zmap.h"
#include "tests/fixtures/dataset/stages/dataset_stage7.h"
#include "tests/heroes/course_fixture.h"
#include "objects/items/weapons.h"

namespace {

using stagetest::FrameProbe;

constexpr int kHeroX = 300, kRowY = fixtures::DatasetCourseY + 40,  // the course's start
              kCourseFloor = 40, kStepFrom = 480, kStepTo = 520;
// Stage 7 is wall at the course's start: its run stands on the middle of the west floor.
constexpr int kSt7RowY = (fixtures::DatasetSt7WestFloor.y0 + fixtures::DatasetSt7WestFloor.y1) / 2;

class BoltsOnStage : public hero_test::HeroCourseStage {
 protected:
  // A floor across the hero's rows with a 30-pixel step on it.
  static void paintFloor() {
    for (int y = kRowY - 24; y < kRowY + 24; y += 8)
      for (int x = kHeroX - 100; x < 760; x += 8)
        changeBlockZHeight(x, y, x >= kStepFrom && x < kStepTo ? kCourseFloor + 30 : kCourseFloor, 1);
  }
  // Hero 1 took a blow since the last look.
  static bool heroHit(int& energy) {
    const PlayerCPU& h = *PlayerCPUPTR;
    const bool hit = h.HP < 0 || h.Energy < energy;
    energy = h.Energy;
    return hit;
  }
  static Enemy* slotEnemy(int slot) { return static_cast<Enemy*>(EnemyInfo[slot].actor); }

  void runStage(int lastFrame) {
    runTo(lastFrame, [](int) {});
  }
  // The course without the stage's own enemies and items: the runs watch only what they place.
  void enterBareCourse() {
    enterCourse();
    EnemyList.delList();
    Enemy2List.delList();
    ItemList.delList();
    ControlList.delList();
  }
};

TEST_F(BoltsOnStage, ANutStalksTheHeroJumpsTheStepAndLunges) {
  enterBareCourse();
  srand(1);
  int jumpedAt = 0, attackedAt = 0, hitAt = 0, energy = 0;
  char hitBy = 0;
  ControlList.addControl(new FrameProbe([&](int frame) {
    if (frame == 1) {
      paintFloor();
      energy = PlayerCPUPTR->Energy;
      EnemyList.addActor(new Nut1(600, kRowY, 128, 64, 40, 0, 11));
      return;
    }
    if (const Enemy* nut = slotEnemy(11); nut != nullptr && EnemyInfo[11].alive) {
      if (jumpedAt == 0 && nut->CurState == 4) jumpedAt = frame;
      if (jumpedAt != 0 && attackedAt == 0 && (nut->CurState == 20 || nut->CurState == 22)) attackedAt = frame;
    }
    if (attackedAt != 0 && hitAt == 0 && heroHit(energy)) {
      hitAt = frame;
      hitBy = slotEnemy(11)->CurState;
    }
    if (frame == 1500 || (hitAt != 0 && frame > hitAt)) NextStage = 3;
  }));
  runStage(1500);
  EXPECT_GT(jumpedAt, 0) << "the step is climbed by a jump";
  EXPECT_GT(attackedAt, jumpedAt);
  EXPECT_GE(hitAt, attackedAt);
  EXPECT_GT(hitAt, 0);
}

TEST_F(BoltsOnStage, TheBoltSquadStrikesTakesOrdersAndItsFollowersMineAndBomb) {
  enterBareCourse();
  srand(1);
  int hitAt = 0, energy = 0, homeAt = 0, minedAt = 0, bombAt = 0;
  char afterOrder16 = 0;
  ControlList.addControl(new FrameProbe([&](int frame) {
    if (frame == 1) {
      paintFloor();
      energy = PlayerCPUPTR->Energy;
      EnemyList.addActor(new Bolt1(kHeroX + 30, kRowY, 192, 90, 40, 3, 12));
      return;
    }
    auto* leader = static_cast<BoltBase*>(slotEnemy(12));
    if (hitAt == 0 && heroHit(energy)) {
      hitAt = frame;
      // The commander's order: a new post further right.
      leader->HomeX = 420;
      leader->HomeY = kRowY;
      leader->NextState = 30;
      PlayerCPUPTR->initPosition(kHeroX - 100, kRowY);
    }
    if (hitAt != 0 && homeAt == 0 && frame > hitAt + 2 && leader->CurState == 1 && leader->X == 420) {
      homeAt = frame;
      leader->NextState = 16;
      ControlList.addControl(new ControlSummonBolt(450, kRowY - 10, 192, 90, 1, 0, 21, RespawnWarningCount));
      ControlList.addControl(new ControlSummonBolt(450, kRowY + 10, 192, 90, 1, 0, 22, RespawnWarningCount));
    }
    if (homeAt != 0 && frame == homeAt + 2) afterOrder16 = leader->CurState;
    if (homeAt != 0 && frame == homeAt + 30) {
      slotEnemy(21)->NextState = 91;
      slotEnemy(22)->NextState = 92;
    }
    for (auto* i = ItemList.head; i != nullptr; i = i->next)
      if (minedAt == 0 && dynamic_cast<ItemMine1*>(i) != nullptr) minedAt = frame;
    for (auto* e = EffectList.head; e != nullptr; e = e->next)
      if (bombAt == 0 && dynamic_cast<EnemyBomb*>(e) != nullptr) bombAt = frame;
    if (frame == 2000 || (bombAt != 0 && minedAt != 0)) NextStage = 3;
  }));
  runStage(2000);
  ASSERT_GT(hitAt, 0) << "the bolt strikes the hero within 35 pixels";
  ASSERT_GT(homeAt, hitAt) << "it walks to its new post and waits there";
  EXPECT_EQ(afterOrder16, 16);
  EXPECT_GT(minedAt, homeAt + 30);
  EXPECT_GT(bombAt, minedAt);
}

using PianoOnStage = BoltsOnStage;

TEST_F(PianoOnStage, APianoPlaysItsTuneAndThenAttacksTheHero) {
  enterCourse(7, kSt7RowY);
  srand(1);
  int playedAt = 0, attackedAt = 0, hitAt = 0, energy = 0;
  Piano* piano = nullptr;
  ControlList.addControl(new FrameProbe([&](int frame) {
    if (frame == 1) {
      // The west floor carried on, flat, to the piano and past it.
      const int floor = getZHeight(kHeroX, kSt7RowY);
      for (int y = kSt7RowY - 24; y < kSt7RowY + 24; y += 8)
        for (int x = kHeroX - 8; x < 760; x += 8) changeBlockZHeight(x, y, floor, 1);
      energy = PlayerCPUPTR->Energy;
      piano = new Piano(600, kSt7RowY, 80, 30, 0, 0, 7);
      EnemyList.addActor(piano);
      return;
    }
    if (EnemyInfo[7].alive == 0) return;
    if (playedAt == 0 && piano->CurState == 16) {
      playedAt = frame;
      PlayerCPUPTR->initPosition(560, kSt7RowY);  // the hero walks up to it while it plays
    }
    if (playedAt != 0 && attackedAt == 0 && piano->CurState >= 20 && piano->CurState <= 22) attackedAt = frame;
    if (attackedAt != 0 && hitAt == 0 && heroHit(energy)) hitAt = frame;
    if (frame == 1000 || (hitAt != 0 && frame > hitAt)) NextStage = 3;
  }));
  runStage(1000);
  EXPECT_GT(playedAt, 0);
  EXPECT_GT(attackedAt, playedAt);
  EXPECT_GE(hitAt, attackedAt);
  EXPECT_GT(hitAt, 0);
}

}  // namespace

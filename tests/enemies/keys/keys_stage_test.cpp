// Headless, on stage 7 of the synthetic data set: two creeping keys of two looks wait behind hero 1
// and creep up and strike once it turns its back; an Enter key 200 pixels away runs at the hero,
// brakes, turns and stomps.
#include <gtest/gtest.h>

#include "enemies/enemy_info.h"
#include "enemies/keys/enter.h"
#include "enemies/keys/key2.h"
#include "engine/input/keyboard.h"
#include "engine/system/random.h"
#include "engine/maps/zmap.h"
#include "tests/fixtures/dataset/stages/dataset_stage7.h"
#include "tests/heroes/course_fixture.h"

namespace {

using stagetest::FrameProbe;

// Stage 7 is wall at the course's start: the runs stand on the middle of its west floor.
constexpr int kHeroX = 300,
              kRowY = (fixtures::DatasetSt7WestFloor.y0 + fixtures::DatasetSt7WestFloor.y1) / 2;

class KeysOnStage : public hero_test::HeroCourseStage {
 protected:
  void enterBare() {
    enterCourse(7, kRowY);
    EnemyList.delList();
    Enemy2List.delList();
    ItemList.delList();
    ControlList.delList();
    srand(1);
  }
  static void paintFloor() {
    for (int y = kRowY - 40; y < kRowY + 40; y += 8)
      for (int x = 40; x < 900; x += 8) changeBlockZHeight(x, y, PlayerCPUPTR->Z, 1);  // level with the hero
  }
  static Enemy* slotEnemy(int slot) { return static_cast<Enemy*>(EnemyInfo[slot].actor); }
};

TEST_F(KeysOnStage, KeysBehindTheHeroCreepUpWhenItTurnsItsBackAndStrike) {
  enterBare();
  int turnedAt = 0, creptAt = 0, struckAt = 0, energy = 0;
  ControlList.addControl(new FrameProbe([&](int frame) {
    if (frame == 1) paintFloor();
    if (frame < 100) return;
    if (frame == 100) {
      // On the hero's row once it stands: a key more than 9 rows off it stops 10 rows away and
      // never strikes.
      const int y = PlayerCPUPTR->Y;
      EnemyList.addActor(new Key2(140, y, 0, 21, 0));
      EnemyList.addActor(new Key2(170, y + 6, 0, 22, 2));
      energy = PlayerCPUPTR->Energy;
      return;
    }
    for (int slot : {21, 22}) {
      if (!EnemyInfo[slot].alive) continue;
      const Enemy* k = slotEnemy(slot);
      if (turnedAt != 0 && creptAt == 0 && k->CurState == 30 && k->X > (slot == 21 ? 140 : 170)) creptAt = frame;
      if (creptAt != 0 && struckAt == 0 && PlayerCPUPTR->Energy < energy) struckAt = frame;
    }
    energy = PlayerCPUPTR->Energy;
    if (frame == 2000 || struckAt != 0) NextStage = 3;
  }));
  // The hero looks at the keys, then turns its back on them.
  runTo(2000, [&](int frame) {
    if (frame == 2) press(P1LeftKey);
    if (frame == 4) release(P1LeftKey);
    if (frame == 300) {
      press(P1RightKey);
      turnedAt = frame;
    }
    if (frame == 302) release(P1RightKey);
  });
  EXPECT_GT(creptAt, turnedAt) << "a key creeps up from behind";
  EXPECT_GT(struckAt, creptAt) << "and strikes";
}

TEST_F(KeysOnStage, AnEnterFromAfarRunsTurnsAndStomps) {
  enterBare();
  int ranAt = 0, turnedAt = 0, stompedAt = 0, hitAt = 0, energy = 0;
  ControlList.addControl(new FrameProbe([&](int frame) {
    if (frame == 1) {
      paintFloor();
      EnemyList.addActor(new Enter(kHeroX + 200, kRowY, 100, 60, 40, 3, 23));
      energy = PlayerCPUPTR->Energy;
      return;
    }
    if (!EnemyInfo[23].alive) return;
    const char state = slotEnemy(23)->CurState;
    if (ranAt == 0 && state == 31) ranAt = frame;
    if (ranAt != 0 && turnedAt == 0 && state == 7) turnedAt = frame;
    if (turnedAt != 0 && stompedAt == 0 && state == 14) stompedAt = frame;
    if (stompedAt != 0 && hitAt == 0 && PlayerCPUPTR->Energy < energy) hitAt = frame;
    energy = PlayerCPUPTR->Energy;
    if (frame == 1500 || hitAt != 0) NextStage = 3;
  }));
  runTo(1500, [](int) {});
  EXPECT_GT(ranAt, 0);
  EXPECT_GT(turnedAt, ranAt);
  EXPECT_EQ(stompedAt, turnedAt + 14);
  EXPECT_GT(hitAt, stompedAt);
}

}  // namespace

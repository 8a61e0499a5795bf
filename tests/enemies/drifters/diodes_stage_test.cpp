// Headless, on the synthetic data set, with the stage loop stepped a pass at a time: the four
// diodes of stage 2 set off and one bursts on hero 1 and comes back; a live chip on stage 1's belt
// leaps at hero 1 and jolts it, and dies of a thunder hit; on stage 4 a banana trips hero 1 and a
// lurker bound to it emerges behind it and pounces.
#include <gtest/gtest.h>

#include <cstdlib>

#include "enemies/drifters/banana.h"
#include "enemies/chips/chips.h"
#include "enemies/drifters/diod.h"
#include "enemies/gcpu/gcpu.h"
#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "heroes/player.h"
#include "platform/present/headless_presenter.h"
#include "engine/maps/zmap.h"
#include "tests/fixtures/dataset/enemies/dataset_diodes.h"
#include "tests/stages/stage_fixture.h"

namespace {

class DiodesOnStage : public stagetest::StageFixture {
 protected:
  // Hero 1 alone, standing at (x, y) on stage `number`, the view on it.
  Player& enterWithHeroAt(int number, int x, int y) {
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, false);
    StartPoint = 0;
    enter(number);
    initCurStateFuncPTR();
    PlayerCPUPTR->initPosition(x, y);
    ViewX = x - 160;
    ViewY = y + PlayerCPUPTR->ViewOffsetY - 100;
    srand(1);
    return *PlayerCPUPTR;
  }
  static int energy(const Player& h) { return h.Energy + h.HP; }
  // Whether `a` is still a member of the second list (compared, never read).
  static bool onSecondList(const Realactor* a) {
    for (Realactor* m = Enemy2List.head; m != nullptr; m = m->next)
      if (m == a) return true;
    return false;
  }
  // The newest member of class T on the second list (new members join its end), and their count.
  template <class T>
  static T* newest() {
    T* found = nullptr;
    for (Realactor* a = Enemy2List.head; a != nullptr; a = a->next)
      if (auto* t = dynamic_cast<T*>(a)) found = t;
    return found;
  }
  template <class T>
  static int count() {
    int n = 0;
    for (Realactor* a = Enemy2List.head; a != nullptr; a = a->next) n += dynamic_cast<T*>(a) != nullptr;
    return n;
  }
};

TEST_F(DiodesOnStage, TheFourDiodesSetOffAndTheRedOneBurstsOnHeroOneAndComesBack) {
  Player& hero = enterWithHeroAt(2, 600, 938);
  // The arena's entry scene placed there would take hold of hero 1 as it stands in the arena.
  stagetest::clearPlacedObjects();
  auto* red = new DiodRed(638, 938, 0, 0, 0);
  auto* purple = new DiodPurple(699, 938, 0, 0, 1);
  auto* blue = new DiodBlue(623, 977, 0, 0, 2);
  auto* grey = new DiodGrey(716, 977, 0, 0, 3);
  for (Diod* d : {static_cast<Diod*>(red), static_cast<Diod*>(purple), static_cast<Diod*>(blue),
                  static_cast<Diod*>(grey)})
    Enemy2List.addActor(d);
  ASSERT_EQ(tick(), 1);
  EXPECT_EQ(blue->CurState, 30);
  EXPECT_EQ(grey->CurState, 30);
  EXPECT_EQ(red->CurState, 1);
  EXPECT_EQ(purple->CurState, 1);
  // Hero 1 walks right into the waiting red diode.
  press(P1RightKey);
  int touchedAt = 0;
  int before = energy(hero);
  for (int pass = 2; pass < 60 && touchedAt == 0; ++pass) {
    before = energy(hero);
    ASSERT_EQ(tick(), 1);
    if (red->CurState == 73) touchedAt = pass;
  }
  release(P1RightKey);
  ASSERT_GT(touchedAt, 0);
  EXPECT_LT(touchedAt, 62);  // still waiting when it was walked into
  EXPECT_EQ(energy(hero), before - 10);
  // The burst's frames, 34 passes.
  int frames = 0;
  for (; frames < 40; ++frames) {
    ASSERT_EQ(tick(), 1);
    if (!onSecondList(red)) break;
    EXPECT_GE(red->CurFrame, 42);
    EXPECT_LE(red->CurFrame, 58);
  }
  EXPECT_EQ(frames + 1, 34);
  // Its respawner counts to the firing point and brings a red diode back where it was.
  int waited = 0;
  const int reds = count<DiodRed>();
  while (count<DiodRed>() == reds && waited < 16000) {
    ASSERT_EQ(tick(), 1);
    ++waited;
  }
  EXPECT_EQ(waited, 15002);
  const DiodRed* back = newest<DiodRed>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->X, 638);
  EXPECT_EQ(back->Y, 938);
}

TEST_F(DiodesOnStage, AChipOnTheBeltLeapsAtHeroOneOnItsRowJoltsItAndDiesOfThunder) {
  constexpr int chipX = fixtures::DatasetBeltX + 60, row = fixtures::DatasetBeltY;
  // Out of the chip's reach in x, so that only the leap brings it to the hero.
  Player& hero = enterWithHeroAt(1, chipX + 50, row - 12);
  auto* chip = new Chip1(chipX, row, 180, getZHeight(chipX, row), 11, 40, 4, 0);
  Enemy2List.addActor(chip);
  ASSERT_EQ(tick(5), 5);
  EXPECT_EQ(chip->CurState, 11);
  EXPECT_GT(chip->X, chipX);  // carried by the belt
  // Hero 1 steps down onto the belt's row.
  press(P1DownKey);
  int leapt = 0;
  for (int pass = 0; pass < 60 && leapt == 0; ++pass) {
    ASSERT_EQ(tick(), 1);
    if (chip->CurState == 6) leapt = pass;
  }
  release(P1DownKey);
  ASSERT_GT(leapt, 0);
  EXPECT_EQ(chip->Partner, &hero);
  bool jolted = false;
  for (int pass = 0; pass < 80 && !jolted; ++pass) {
    ASSERT_EQ(tick(), 1);
    jolted = chip->CurState == 3;
  }
  EXPECT_TRUE(jolted);
  EXPECT_GE(hero.CurState, 68);
  EXPECT_LE(hero.CurState, 70);
  // Hero 1 gets away (a chip it still touches would jolt it again and start over), and the chip
  // comes down from its leap.
  hero.initPosition(hero.X + 80, hero.Y);
  ASSERT_EQ(tick(20), 20);
  ASSERT_EQ(chip->Z, chip->FloorHeight);
  // Thunder of power 17: 8 points, all it has left.
  chip->HP = 8;
  EXPECT_EQ(chip->setThunderAttacked(17), 8);
  int passes = 0;
  while (onSecondList(chip) && passes < 200) {
    ASSERT_EQ(tick(), 1);
    ++passes;
  }
  EXPECT_EQ(passes, 72);  // the pass that takes the hit, then the sparks 0 to 70
  EXPECT_NE(ItemList.head, nullptr);
}

TEST_F(DiodesOnStage, ABananaTripsHeroOneAndTheLurkerEmergesBehindItAndPounces) {
  Player& hero = enterWithHeroAt(4, 600, 1000);
  stagetest::clearPlacedObjects();  // (600, 1000) is on the ledge where the stage's talk scene waits
  auto* banana = new Banana(640, 1000);
  Enemy2List.addActor(banana);
  auto* lurker = new Gcpu(&hero, 1, 100, 1, 1);
  lurker->CurState = 0;  // under the hero, out at its interval
  EnemyList.addActor(lurker);
  press(P1RightKey);
  int slipped = 0;
  for (int pass = 1; pass < 60 && slipped == 0; ++pass) {
    ASSERT_EQ(tick(), 1);
    if (banana->CurState == 5) slipped = pass;
  }
  release(P1RightKey);
  ASSERT_GT(slipped, 0);
  EXPECT_EQ(banana->Partner, &hero);
  int rose = 0, pounced = 0, riseX = 0, heroX = 0, heroFlip = 0;
  for (int pass = slipped; pass < 400 && pounced == 0; ++pass) {
    ASSERT_EQ(tick(), 1);
    if (rose == 0 && lurker->CurState == 1) {
      rose = pass;
      riseX = lurker->X;
      heroX = hero.X;
      heroFlip = hero.Flip;
    }
    if (lurker->CurState == 2) pounced = pass;
  }
  ASSERT_GT(rose, 0);
  EXPECT_EQ(riseX, heroFlip == 1 ? heroX + 30 : heroX - 30);
  EXPECT_EQ(pounced - rose, 60);
}

}  // namespace

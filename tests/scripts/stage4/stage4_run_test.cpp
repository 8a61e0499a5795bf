// Stage 4 as placed, headless on the synthetic data set, with one hero and with two: the guard
// before the first statue, the telephone card, a sinking block ridden down and back, the first
// wave and its follow-ups, the letter ring solved by a walk, the talk on the high ledge and a
// hero walked into a pit; and the cave-in that greets heroes coming back from the cave.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "enemies/gcpu/gcpu.h"
#include "enemies/motors/motor.h"
#include "enemies/soldiers/high_quality.h"
#include "enemies/soldiers/trans1.h"
#include "enemies/soldiers/stander1.h"
#include "engine/input/keyboard.h"
#include "engine/system/random.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "platform/machine.h"
#include "scripts/stage4/ledge_talk.h"
#include "scripts/stage4/letter_ring.h"
#include "scripts/stage4/stage4_controls.h"
#include "scripts/stage4/stage4_mist.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/scripts/script_fixture.h"
#include "objects/keys/key_items.h"
#include "objects/terrain/sunk_blocks.h"

namespace {

class Stage4Run : public scripttest::ScriptFixture, public testing::WithParamInterface<bool> {
 protected:
  // Stage 4 entered at `point` with every byte as a new game has it; the enemies of the level
  // rows (those without a slot) are taken away so that only the scripts' own fight.
  void start(bool two, int point)
  {
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, two);
    resetStageFlags();
    StartPoint = point;
    srand(1);
    CurTimeCount = 0;
    enter(4);
    tick(1);
    dropSlotlessEnemies();
  }
  static void dropSlotlessEnemies()
  {
    std::vector<Realactor*> all;
    for (Realactor* m = EnemyList.head; m != nullptr; m = m->next) all.push_back(m);
    EnemyList.head = EnemyList.tail = nullptr;
    for (Realactor* m : all) {
      bool slotted = false;
      for (const ENEMYINFO& info : EnemyInfo) slotted = slotted || (info.alive != 0 && info.actor == m);
      const bool levelRow = dynamic_cast<Trans1*>(m) != nullptr || dynamic_cast<Stander1*>(m) != nullptr ||
                            dynamic_cast<Motor*>(m) != nullptr;
      if (slotted || !levelRow) {
        EnemyList.addActor(m);
      } else {
        forgetEnemyInfoActor(m);
        delete m;
      }
    }
  }
  template <class T, class List>
  static T* first(const List& list)
  {
    auto found = members<T>(list);
    return found.empty() ? nullptr : found.front();
  }
  // Hero n put at (x, y) on the floor there; the view jumps to hero 1.
  static void put(int n, int x, int y)
  {
    Player* p = heroByIndex(n);
    if (p == nullptr) return;
    p->initPosition(x, y);
    if (n == 1) lookAt(x, y + p->ViewOffsetY);
  }
  static void putBoth(int x, int y, bool two)
  {
    put(1, x, y);
    if (two) put(2, x + 16, y + 8);
  }
  static void keepAlive()
  {
    for (int n : {1, 2})
      if (hero(n).isLive()) hero(n).object->Energy = hero(n).object->MaxEnergy;
  }
  // Ticks, the heroes kept alive and Enter held on every other tick when `reading`, until `done`
  // holds; false when it did not within `limit` ticks.
  bool until(const std::function<bool()>& done, int limit, bool reading = false)
  {
    for (int t = 0; t < limit; ++t) {
      if (done()) return true;
      if (reading && t % 2 == 0) holdEnter();
      keepAlive();
      if (tick(1) != 1) return done();
    }
    return done();
  }
  // Every slot of `slots` beaten through its enemy's own hit reactions and death, the heroes
  // kept alive meanwhile.
  bool beat(std::initializer_list<int> slots, int limit = 4000)
  {
    for (int i = 0; i < limit; ++i) {
      bool all = true;
      for (int s : slots) {
        if (!slotAlive(s)) continue;
        all = false;
        Realactor* enemy = steer(s);
        if (enemy != nullptr && i % 10 == 0 && (enemy->Attribute & 1) != 0 && enemy->HitStop == 0) {
          enemy->HittableBy1 = enemy->HittableBy2 = 1;
          enemy->setAttacked(60, enemy->Flip, 1);
        }
      }
      if (all) return true;
      keepAlive();
      tick(1);
    }
    return false;
  }
  static std::array<int, 3> dac239()
  {
    const uint8_t* dac = pc::video_frame().dac;
    return {dac[239 * 3], dac[239 * 3 + 1], dac[239 * 3 + 2]};
  }
};

TEST_P(Stage4Run, FromTheStartThroughTheWaveTheRingAndTheLedgeTalkToAPit)
{
  const bool two = GetParam();
  start(two, 0);
  ASSERT_EQ(count<ControlMist>(ControlList), 1);
  EXPECT_EQ(MistCount, 6);
  ASSERT_EQ(count<Control1Stage4>(ControlList), 1);
  EXPECT_EQ(count<Gcpu>(EnemyList), two ? 2 : 1);
  ASSERT_NE(first<Control8Stage4>(EffectList), nullptr);
  ASSERT_NE(first<Control5Stage4>(ControlList), nullptr);

  // The guard in front of the statue at the start.
  putBoth(640, 2300, two);
  tick(5);
  ASSERT_TRUE(beat({20}));
  EXPECT_TRUE(until([] { return Stage4SAVE[3] == 0; }, 10));

  // The telephone card, once a hero is past x 1240.
  putBoth(1200, 2300, two);
  tick(5);
  EXPECT_EQ(count<TelephoneCard>(ItemList), 0);
  put(1, 1250, 2300);
  ASSERT_TRUE(until([] { return Stage4SAVE[1] == 0; }, 10));
  EXPECT_EQ(count<TelephoneCard>(ItemList), 1);

  // The first block, ridden down to its bottom and back up once the hero steps off.
  SunkBlock* block = nullptr;
  for (SunkBlock* b : members<SunkBlock>(EffectList))
    if (b->X == 1136) block = b;
  ASSERT_NE(block, nullptr);
  put(1, 1100, 2300);
  tick(10);
  ASSERT_EQ(block->height, 396);
  put(1, 1164, 2228);
  ASSERT_EQ(PlayerCPUPTR->Z, 396);
  ASSERT_TRUE(until([&] { return block->height == 296; }, 150));
  EXPECT_EQ(PlayerCPUPTR->Z, 296) << "carried down";
  put(1, 1100, 2300);
  ASSERT_TRUE(until([&] { return block->height == 396; }, 150));

  // The first wave comes as the view looks over its ground, then its two follow-ups; the wave's
  // script ends after both.
  putBoth(640, 1300, two);
  ASSERT_TRUE(until([] { return aliveInRange(1, 6) == 6; }, 20));
  EXPECT_LT(ViewY, 790);
  ASSERT_TRUE(until([] { return steer(6) != nullptr && steer(4) != nullptr; }, 400));
  ASSERT_TRUE(beat({1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(until([] { return ScriptFixture::count<Control4Stage4>(ControlList) == 0; }, 10));

  // The ring: the three switches, then a walk clockwise from spot 3 over all eight.
  auto* ring = first<Control5Stage4>(ControlList);
  putBoth(200, 1584, two);
  tick(5);
  ASSERT_LT(ViewY, 1100);
  for (auto [x, y] : {std::pair{208, 1565}, {248, 1605}, {176, 1605}}) {
    put(1, x, y);
    tick(3);
  }
  EXPECT_EQ(count<Gcpu>(EnemyList), (two ? 2 : 1) + 3);
  ASSERT_TRUE(until([&] { return ring->Phase == Control5Stage4::RING_FIRST_STEP; }, 5));
  if (two) put(2, 300, 1690);
  for (int k = 0; k < 8; ++k) {
    const int i = (3 + k) % 8;
    put(1, ring->SpotX[i] + 12, ring->SpotY[i] + 8);
    tick(1);
    ASSERT_EQ(ring->counter, k + 1) << "spot " << i;
  }
  std::vector<int> letters;
  for (LetterStage4* l : ring->Letters) letters.push_back(l != nullptr ? l->CurFrame : 0);
  EXPECT_EQ(letters, (std::vector<int>{21, 22, 23, 16, 17, 18, 19, 20}));
  tick(2);
  EXPECT_EQ(Stage4SAVE[5], 0);
  std::vector<SunkBlock*> steps;
  for (SunkBlock* b : members<SunkBlock>(EffectList))
    if (b->Y == 1656) steps.push_back(b);
  ASSERT_EQ(steps.size(), 2u);
  put(1, 200, 1584);
  ASSERT_TRUE(until([&] { return steps[0]->height == 747 && steps[1]->height == 747; }, 120)) << "the steps rise";
  // The colour flashes to white and fades out; the ring's script then ends.
  bool white = false;
  ASSERT_TRUE(until([&] {
    white = white || dac239() == std::array<int, 3>{63, 63, 63};
    return ScriptFixture::count<Control5Stage4>(ControlList) == 0;
  }, 800));
  EXPECT_TRUE(white);
  EXPECT_EQ(dac239(), (std::array<int, 3>{16, 12, 19}));

  // The ledge talk, read to its end; HighQuality runs off and the last wave is set up.
  putBoth(600, 960, two);
  ASSERT_GT(PlayerCPUPTR->Z, 1000);
  auto* talk = first<Control8Stage4>(EffectList);
  ASSERT_TRUE(until([&] { return talk->Phase == Control8Stage4::LEDGE_TALK; }, 600));
  EXPECT_EQ(CanScroll, 0);
  ASSERT_TRUE(until([] { return Stage4SAVE[12] == 0; }, 8000, true));
  EXPECT_EQ(CanScroll, 1);
  EXPECT_FALSE(slotAlive(30));
  EXPECT_EQ(count<Control9Stage4>(ControlList), 1);
  EXPECT_FALSE(hero(1).held());

  // A hero walked into the first pit dies there with its whole bounce.
  put(1, 120, 2330);
  if (two) put(2, 60, 2330);
  tick(10);
  ASSERT_GT(ViewY, 1850);
  press(P1RightKey);
  ASSERT_TRUE(until([] { return PlayerCPUPTR->CurState == 55; }, 200));
  release(P1RightKey);
  EXPECT_GE(PlayerCPUPTR->X, 160);
  EXPECT_LT(PlayerCPUPTR->Z, 490);
  EXPECT_EQ(PlayerCPUPTR->Energy, 0);
  EXPECT_EQ(PlayerCPUPTR->Attribute, 4) << "not hittable while it bounces";
}

TEST_P(Stage4Run, BackFromTheCaveTheCaveInTakesAThirdOfEachHerosEnergy)
{
  const bool two = GetParam();
  start(two, 3);
  ASSERT_EQ(count<ControlCaveStage4>(ControlList), 1);
  std::vector<int> energies;
  for (int n : {1, 2})
    if (hero(n).isLive()) energies.push_back(hero(n).object->Energy);
  ASSERT_EQ(energies.size(), two ? 2u : 1u);
  // The cave-in's last tick is its 92nd; the entry tick was its first.
  tick(90);
  ASSERT_EQ(count<ControlCaveStage4>(ControlList), 1);
  tick(1);
  EXPECT_EQ(count<ControlCaveStage4>(ControlList), 0);
  tick(200);
  for (size_t i = 0; i < energies.size(); ++i)
    EXPECT_EQ(hero(static_cast<int>(i) + 1).object->Energy, energies[i] - energies[i] / 3) << "hero " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoHeroes, Stage4Run, testing::Bool());

}  // namespace

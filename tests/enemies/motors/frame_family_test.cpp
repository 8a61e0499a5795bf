// What the Motor, the Condens and the Mouse share: acting once per frame and the hit-stop
// freeze, the order of a tick, the walk chooser and reach test, and the landings of the fall.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "enemies/enemy_info.h"
#include "enemies/motors/condens.h"
#include "enemies/motors/motor.h"
#include "enemies/motors/mouse.h"
#include "engine/actors/process_lists.h"
#include "tests/enemies/motors/motor_fixture.h"

namespace {

using motortest::MotorFamilyTest;

template <class L>
int countOf(const L& list) {
  int n = 0;
  for (auto* a = list.head; a != nullptr; a = a->next) ++n;
  return n;
}

// The three members, built at (x, y) facing right with the given slot.
const std::function<FrameFamily*(int, int, int)> Members[] = {
    [](int x, int y, int slot) { return new Motor(x, y, 0, 1, 1, 0, 0, slot, 0); },
    [](int x, int y, int slot) { return new Condens(x, y, 0, 1, 1, 0, 1, slot); },
    [](int x, int y, int slot) { return new Mouse(x, y, 0, 1, 1, 0, 0, slot); },
};
const char* const MemberNames[] = {"Motor", "Condens", "Mouse"};

TEST_F(MotorFamilyTest, FrameWorkRunsOnTheFirstTickOfEachFrameOnly) {
  heroOne(900, 100);
  auto* mouse = new Mouse(300, 100, 0, 1, 1, 0, 0, 1);
  mouse->CurState = 30;  // walking; two ticks a frame, two pixels a frame
  mouse->WalkX = 128;
  std::vector<int> xs;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(tick(mouse));
    xs.push_back(mouse->X);
  }
  EXPECT_EQ(xs, (std::vector<int>{302, 302, 304, 304, 306, 306}));
  delete mouse;
}

TEST_F(MotorFamilyTest, HitStopHoldsTheFrameSkipsItsWorkAndStillEnds) {
  auto* motor = new Motor(300, 100, 0, 1, 1, 0, 0, 1, 0);
  motor->CurState = 6;  // knocked back, one pixel a frame
  motor->HitStop = 2;
  std::vector<int> frames, xs;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(tick(motor));
    frames.push_back(motor->CurFrame);
    xs.push_back(motor->X);
  }
  EXPECT_EQ(frames, (std::vector<int>{396, 396, 396, 397}));
  EXPECT_EQ(xs, (std::vector<int>{300, 300, 299, 298}));

  // The freeze takes its tick back before the end test looks.
  motor->StateTime = 108;
  motor->HitStop = 3;
  ASSERT_TRUE(tick(motor));
  EXPECT_EQ(motor->CurState, 10);
  EXPECT_EQ(motor->HitStop, 2);
  delete motor;
}

TEST_F(MotorFamilyTest, TheTickMovesCountsThenCommitsAndOnlyTheCondensKeepsItsGuard) {
  heroOne(900, 100);
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(MemberNames[m]);
    FrameFamily* e = Members[m](300, 100, 1);
    e->CurState = 30;
    e->WalkX = 256;
    e->LastFrame = 1000;  // no frame work: the Mouse's walk moves only with its frames
    e->NextState = 5;
    e->HitGuard = 3;
    e->ActCount = 4;
    e->StateTime = 9;
    e->Attribute = 1;
    ASSERT_TRUE(tick(e));
    EXPECT_EQ(e->X, m == 2 ? 300 : 301);
    EXPECT_EQ(e->CurState, 5);
    EXPECT_EQ(e->NextState, 0);
    EXPECT_EQ(e->StateTime, 0);
    EXPECT_EQ(e->ActCount, 5);
    EXPECT_EQ(e->HitGuard, m == 1 ? 3 : 0);
    // The Condens's attribute counts ticks in its upper bits.
    EXPECT_EQ(static_cast<unsigned char>(e->Attribute), m == 1 ? 17 : 1);
    delete e;
  }
}

TEST_F(MotorFamilyTest, WalkProcessGoesForTheLiveHeroOrByTheParityOfBoth) {
  struct Case {
    int h1x, h1y, h2x, h2y;  // -1: that hero is not live
    int walk, walkX, walkY;
    char flip;
  };
  const Case cases[] = {
      {400, 100, -1, -1, 1, 128, 0, 0},    // only hero 1
      {-1, -1, 200, 150, 1, -128, 64, 1},  // only hero 2
      {400, 100, 200, 150, 1, -128, 64, 1},  // both, even sum: hero 2
      {401, 100, 200, 150, 1, 128, 0, 0},    // both, odd sum: hero 1
      {-1, -1, -1, -1, 0, 77, 77, 0},      // none: nothing changes
      {310, 102, -1, -1, 0, 0, 0, 0},      // already there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h1x << "," << c.h1y << " " << c.h2x << "," << c.h2y);
    fakes::resetWorld();
    if (c.h1x >= 0) heroOne(c.h1x, c.h1y);
    if (c.h2x >= 0) heroTwo(c.h2x, c.h2y);
    Motor motor(300, 100, 0, 1, 1, 0, 0, 1, 0);
    motor.WalkX = motor.WalkY = 77;
    EXPECT_EQ(motor.WalkProcess(), c.walk);
    EXPECT_EQ(motor.WalkX, c.walkX);
    EXPECT_EQ(motor.WalkY, c.walkY);
    EXPECT_EQ(motor.Flip, c.flip);
  }
}

TEST_F(MotorFamilyTest, TheReachTestHoldsUpToItsBoundsAndEndsFacingHeroTwo) {
  struct Case {
    int hx, hy, found;
  };
  // x reach is 60 beyond the half-width 16, depth 7 beyond the half-depth 4.
  const Case cases[] = {{225, 100, 1}, {224, 100, 0}, {375, 100, 1}, {376, 100, 0},
                        {300, 89, 1},  {300, 88, 0},  {300, 111, 1}, {300, 112, 0}};
  auto& one = heroOne(0, 0);
  Motor motor(300, 100, 0, 1, 1, 0, 0, 1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hx << "," << c.hy);
    one.X = c.hx;
    one.Y = c.hy;
    EXPECT_EQ(motor.CheckPlayerAttackingArea(60, 7), c.found);
  }
  one.X = 225;
  one.Y = 100;
  heroTwo(375, 100);
  motor.Flip = 1;
  EXPECT_EQ(motor.CheckPlayerAttackingArea(60, 7), 1);
  EXPECT_EQ(motor.Flip, 0);
}

TEST_F(MotorFamilyTest, FallLandingsAndLeavingTheView) {
  struct Case {
    int member;
    int hp;
    char oldState;
    bool outOfView;
    // Expected: still there in this state, or gone with the slot, burst and drop seen.
    bool stays;
    char state;
    char beaten;
    bool burst, drop;
  };
  const Case cases[] = {
      {0, 5, 1, false, true, 1, 0, false, false},     {0, 0, 81, false, true, 81, 0, false, false},
      {0, 0, 5, false, false, 0, 0, true, false},     {0, 5, 1, true, false, 0, 0, false, false},
      {1, 5, 1, false, true, 1, 0, false, false},     {1, 0, 81, false, true, 81, 0, false, false},
      {1, 0, 5, false, false, 0, 0, true, false},     {1, 5, 1, true, true, 13, 0, false, false},
      {1, 0, 1, true, false, 0, 0, true, false},      {2, 5, 1, false, true, 1, 0, false, false},
      {2, 0, 81, false, true, 81, 0, false, false},   {2, 0, 5, false, false, 0, 1, true, true},
      {2, 5, 1, true, false, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << MemberNames[c.member] << " hp " << c.hp << " old " << int(c.oldState)
                                    << (c.outOfView ? " out of view" : ""));
    fakes::resetWorld();
    clearEnemyInfo();
    FrameFamily* e = Members[c.member](300, 100, 5);
    e->CurState = c.member == 1 ? 14 : 11;
    e->OldState = c.oldState;
    e->HP = c.hp;
    if (c.outOfView) {
      e->Z += 200;
      ViewX = 400;
    }
    const bool kept = tick(e);
    ViewX = 0;
    EXPECT_EQ(kept, c.stays);
    if (kept) {
      EXPECT_EQ(e->CurState, c.state);
      delete e;
      continue;
    }
    EXPECT_EQ(enemyInfoSlot(5)->alive, 0);
    EXPECT_EQ(enemyInfoSlot(5)->beaten, c.beaten);
    EXPECT_EQ(countOf(EffectList) > 0, c.burst);
    EXPECT_EQ(countOf(ItemList) > 0, c.drop);
  }
}

TEST_F(MotorFamilyTest, OneSwingStrikesBothHeroesWithHeroOnesSparkAheadWhileFacingRight) {
  for (char flip : {0, 1}) {
    SCOPED_TRACE(int(flip));
    fakes::resetWorld();
    // The hot spot stands 20 ahead of X; both heroes stand on it.
    const int hot = flip == 0 ? 320 : 280;
    auto& one = heroOne(hot + 5, 100);
    auto& two = heroTwo(hot + 5, 100);
    Motor motor(300, 100, flip, 1, 1, 0, 0, 1, 0);
    motor.CurFrame = 300;
    EXPECT_EQ(motor.scanAttack(3, 11, 30, 20), 1);
    EXPECT_EQ(one.blows.size(), 1u);
    EXPECT_EQ(two.blows.size(), 1u);
    std::vector<int> sparks;
    for (auto* e = EffectList.head; e != nullptr; e = e->next) sparks.push_back(e->X);
    EXPECT_EQ(sparks, (std::vector<int>{flip == 0 ? hot + 30 : hot, hot}));
  }
}

TEST_F(MotorFamilyTest, AThrownMotorKnocksAwayTheEnemiesItMeetsAndTheHeroWhoDidNotThrowIt) {
  auto& thrower = heroOne(200, 100);
  auto& other = heroTwo(300, 100);
  auto* hit = new fakes::EnemyDouble(300, 100, enemytest::kFloor);
  EnemyList.addActor(hit);
  auto* motor = new Motor(300, 100, 0, 1, 1, 0, 0, 1, 0);
  motor->Partner = &thrower;
  motor->CurState = 12;
  motor->Attribute = 0;
  motor->Z = enemytest::kFloor + 10;  // flying, its feet above theirs
  for (int t = 0; t < 30 && motor->CurState == 12; ++t) {
    hit->X = other.X = motor->X;
    ASSERT_TRUE(tick(motor));
  }
  EXPECT_EQ(hit->NextState, 74);
  // The double stays hittable, so the window strikes it every third frame.
  ASSERT_FALSE(other.throws.empty());
  for (const auto& t : other.throws) EXPECT_EQ(t, (fakes::EnemyDouble::Blow{2, 0, 73}));
  EXPECT_TRUE(thrower.throws.empty());
  bool spark = false;
  for (auto* e = EffectList.head; e != nullptr; e = e->next) spark |= e->X == hit->X + 40 || e->X == hit->X + 42;
  EXPECT_TRUE(spark);
  delete motor;
}

TEST_F(MotorFamilyTest, OneShadowAtAnyHeightFlickeringByTheTick) {
  for (char flip : {char(1), char(0)})
    for (int count : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "flip " << int(flip) << " count " << count);
      clearScreen();
      Motor motor(100, 100, flip, 1, 1, 0, 0, 1, 0);
      motor.StateCount = count;
      motor.Z = enemytest::kFloor + 150;
      motor.CurFrame = 5000;  // no body: only the shadow
      motor.show();
      EXPECT_TRUE(spriteAt(100 - (flip == 1 ? 17 : 13), 100 - enemytest::kFloor - 3 + enemytest::kBaseHeight,
                           fixtures::effect_mark(247 + count)));
    }
}

}  // namespace

// The Mouse: odds it cannot divide by, its walk that hops steps and stops at drops, its dash,
// its second attack's single blow and its death in the air when thrown beaten.
#include "enemies/motors/mouse.h"

#include <gtest/gtest.h>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "tests/enemies/motors/motor_fixture.h"

namespace {

using motortest::MotorFamilyTest;

TEST_F(MotorFamilyTest, MouseOddsBelowOneAreTakenAsOne) {
  heroOne(1300, 100);
  auto* mouse = new Mouse(1000, 100, 0, 0, -3, 0, 0, 1);
  EXPECT_EQ(mouse->WalkOdds, 1);
  EXPECT_EQ(mouse->AttackOdds, 1);
  mouse->CurState = 10;
  EXPECT_TRUE(tick(mouse, 3));
  delete mouse;
}

TEST_F(MotorFamilyTest, MouseHopsAStepOrADepthStepAndStopsShortOfADrop) {
  struct Case {
    int x, y, walkX, walkY;
    char flip;
    char state;  // where the walk ends; 30: it walks on without leaving the floor
  };
  const Case cases[] = {
      {262, 100, -128, 0, 1, 2},    // the 40-pixel step at x 200 to 240
      {1550, 230, 0, 192, 0, 2},    // the raised depth rows from 240
      {170, 100, -128, 0, 1, 30},   // the 40-pixel drop at x 104 to 144
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    auto* mouse = new Mouse(c.x, c.y, c.flip, 1, 1, 0, 0, 1);
    mouse->CurState = 30;
    mouse->WalkX = c.walkX;
    mouse->WalkY = c.walkY;
    for (int t = 0; t < 100 && mouse->CurState == 30; ++t) {
      ASSERT_TRUE(tick(mouse));
      EXPECT_EQ(mouse->Z, 300);
    }
    EXPECT_EQ(mouse->CurState, c.state);
    if (c.state == 30) {
      EXPECT_GE(mouse->X, 150);
    }
    delete mouse;
  }
}

TEST_F(MotorFamilyTest, MouseDashesAtAFarHeroRestartingUntilItHasPassed) {
  auto& hero = heroOne(1230, 100);
  auto* mouse = new Mouse(1000, 100, 0, 1, 1, 0, 0, 1);
  mouse->CurState = 10;
  ASSERT_TRUE(tick(mouse));
  ASSERT_EQ(mouse->CurState, 21);
  int loops = 0;
  for (int t = 0; t < 400 && mouse->CurState != 23; ++t) {
    const bool looping = mouse->CurState == 22;
    const int count = mouse->ActCount;
    ASSERT_TRUE(tick(mouse));
    if (mouse->CurState == 22 && (!looping || mouse->ActCount < count)) ++loops;
  }
  EXPECT_EQ(mouse->CurState, 23);
  EXPECT_GT(mouse->X, hero.X + 20);
  EXPECT_GE(loops, 2);
  EXPECT_GE(hero.blows.size(), 1u);
  EXPECT_LE(hero.blows.size(), static_cast<size_t>(loops));
  delete mouse;
}

TEST_F(MotorFamilyTest, MouseSecondAttackLandsOneBlowSmallOrElsePower) {
  for (bool dodgeSmall : {false, true}) {
    SCOPED_TRACE(dodgeSmall);
    fakes::resetWorld();
    auto& hero = heroOne(330, 100);
    auto* mouse = new Mouse(300, 100, 0, 1, 1, 0, 0, 1);
    mouse->CurState = 4;
    for (int t = 0; t < 300 && mouse->CurState == 4; ++t) {
      hero.Attribute = dodgeSmall && mouse->ActCount + 640 <= 700 ? 0 : 1;
      ASSERT_TRUE(tick(mouse));
    }
    ASSERT_EQ(hero.blows.size(), 1u);
    EXPECT_EQ(hero.blows[0].power, dodgeSmall ? 10 : 8);
    delete mouse;
  }
}

TEST_F(MotorFamilyTest, MouseThrownBeatenDiesInTheAirWithItsDrop) {
  struct Case {
    char state;
    int ticks;  // the tick of the frame it dies on
  };
  for (const Case& c : {Case{12, 1005 - 941}, Case{13, 1099 - 1041}}) {
    SCOPED_TRACE(int(c.state));
    fakes::resetWorld();
    clearEnemyInfo();
    auto* mouse = new Mouse(300, 100, 0, 1, 1, 0, 0, 4);
    mouse->CurState = c.state;
    mouse->HP = 0;
    int t = 0;
    while (tick(mouse) && t < 200) ++t;
    EXPECT_EQ(t, c.ticks);
    EXPECT_EQ(enemyInfoSlot(4)->beaten, 1);
    EXPECT_NE(ItemList.head, nullptr);
  }
}

}  // namespace

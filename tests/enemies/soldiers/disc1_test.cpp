// The hopping disc: its choice when it thinks, its light and airborne flinches, the half-speed
// launch, the escape moves, and its commit and losses.
#include "enemies/soldiers/disc1.h"

#include <gtest/gtest.h>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "tests/enemies/soldiers/soldiers_fixture.h"

namespace {

using soldiertest::SoldiersTest;

// Each test sets a Disc1's fields by hand, so that a single tick, blow or process call reaches the
// branch in question, then reads back its state, goal or flags. The tests cover linked steps of
// one state machine: thinking in state 30 leads to 32, 20, 31 or 1, a blocked run in 31 leads to
// 12 or 4, and 12 can lead back to 32 or 30. A hero is set up before each tick, because where it
// stands or faces decides several outcomes.
class Disc1Test : public SoldiersTest {
 protected:
  Disc1* disc(int x, int y = 100, int slot = 1) {
    auto* d = new Disc1(x, y, 128, 64, 40, 0, slot);
    d->CurState = 30;
    d->StateCount = 1;
    return d;
  }
};

TEST_F(Disc1Test, ThinkingChoosesAWalkGoalTheStrikeTheRunOrTheStand) {
  struct Case {
    int dx, dy;
    char state;
    int goalDx, goalDy;
  };
  // The rows straddle each limit: with the hero 40 pixels away and dy from -3 to 6 the disc
  // strikes, while 41 away, or dy -4 or 7, makes it walk. Goals are offsets from the disc's start,
  // so a hero at dx -100, dy -10 gives the goal (150, 90), 50 pixels past the hero.
  const Case cases[] = {
      {-100, -10, 32, -150, -10}, {-100, 10, 32, -150, 10}, {100, -4, 32, 150, -10}, {100, 7, 32, 150, 10},
      {-41, 0, 32, -130, 0},      {41, 6, 32, 130, 0},      {0, -4, 32, 0, -10},     {10, 7, 32, 0, 10},
      {40, -3, 20, 0, 0},         {-40, 6, 20, 0, 0},       {201, 0, 31, 0, 0},      {-280, 50, 31, 0, 0},
      {281, 0, 1, 0, 0},
  };
  auto& hero = heroOne(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
    Disc1* d = disc(300);
    hero.X = 300 + c.dx;
    hero.Y = 100 + c.dy;
    ASSERT_TRUE(tick(d));
    EXPECT_EQ(d->CurState, c.state);
    if (c.state == 32) {
      EXPECT_EQ(d->GoalX - 300, c.goalDx);
      EXPECT_EQ(d->GoalY - 100, c.goalDy);
      EXPECT_EQ(d->CarryX, 256);
    }
    if (c.state == 31) { EXPECT_EQ(d->StateCount, 1); }  // the run starts its count afresh
    delete d;
  }
}

TEST_F(Disc1Test, ALightBlowKnocksItBackInTheAirAndMakesItFlinchOnTheGround) {
  heroOne(0, 100);
  struct Case {
    unsigned char damage;
    bool inAir, behind;
    char pending;
    int hitStop;
  };
  const Case cases[] = {{1, true, false, 52, 99}, {1, false, false, 50, 99}, {1, true, true, 53, 99},
                        {1, false, true, 51, 99}, {3, false, false, 52, 10}, {4, false, true, 55, 10}};
  for (const Case& c : cases) {
    Disc1* d = disc(300);
    d->InAir = c.inAir ? 1 : 0;
    d->HitStop = 99;
    // A facing equal to the disc's own Flip comes from behind, the opposite one meets its front.
    // No tick follows, so the result is still waiting in NextState; the preset 99 shows whether
    // the blow wrote HitStop.
    d->setAttacked(static_cast<char>(c.damage), c.behind ? d->Flip : static_cast<char>(1 - d->Flip), 0);
    EXPECT_EQ(d->NextState, c.pending) << int(c.damage) << c.inAir << c.behind;
    EXPECT_EQ(d->HitStop, c.hitStop);
    delete d;
  }
}

TEST_F(Disc1Test, TheLaunchMovesOnOddTicksOnly) {
  heroOne(0, 100);
  Disc1* d = disc(300);
  d->CurState = 79;
  // Starting on an even count makes the first tick hold StateTime at 0; after that it grows on
  // every second tick.
  d->StateCount = 2;
  std::vector<int> ticks;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(tick(d));
    ticks.push_back(d->StateTime);
  }
  EXPECT_EQ(ticks, (std::vector<int>{0, 1, 1, 2, 2, 3}));
  delete d;
}

TEST_F(Disc1Test, ARunBlockedSoonAfterAHopStartsTheEscapeMoves) {
  // The 60-pixel wall at x 640-680: running left into it from 684.
  heroOne(430, 100);
  Disc1* d = disc(684);
  d->CurState = 31;
  d->Flip = 1;
  d->StateCount = 5;
  d->LandTick = 200;
  ASSERT_TRUE(tick(d));
  EXPECT_EQ(d->CurState, 12);
  EXPECT_EQ(d->UnstickTry, 1);
  // Jumps to the count at which state 12 makes its move, here a walk 30 pixels away from the wall.
  d->StateCount = 7;
  ASSERT_TRUE(tick(d));
  EXPECT_EQ(d->CurState, 32);
  EXPECT_EQ(d->GoalX, 684 + 30);
  EXPECT_EQ(d->OldState, 12);
  delete d;

  // A hop that landed long ago: the blocked run hops over.
  d = disc(684);
  // Only LandTick differs in what matters here: 2 in place of 200 picks the hop, state 4, over the
  // escape.
  d->CurState = 31;
  d->StateCount = 5;
  d->LandTick = 2;
  ASSERT_TRUE(tick(d));
  EXPECT_EQ(d->CurState, 4);
  EXPECT_EQ(d->OldState, 1);
  delete d;
}

TEST_F(Disc1Test, EachEscapeMoveByItsTry) {
  heroOne(100, 100);
  struct Case {
    char tryNo;
    int stateCount;
    char state;
    int goalDx, goalDy;
  };
  // With the disc facing left, tries 1 to 3 walk back, down the rows and then forward; try 4
  // thinks again. Try 2 appears twice because at count 9 it gives up and stands, and try 5 stays
  // in 12.
  const Case cases[] = {{1, 7, 32, 30, 0}, {2, 7, 32, 0, 30}, {3, 7, 32, -50, 0},
                        {4, 7, 30, 0, 0},  {2, 9, 1, 0, 0},   {5, 7, 12, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "try " << int(c.tryNo) << " count " << c.stateCount);
    Disc1* d = disc(300);
    d->CurState = 12;
    d->Flip = 1;
    d->UnstickTry = c.tryNo;
    d->StateCount = c.stateCount;
    ASSERT_TRUE(tick(d));
    EXPECT_EQ(d->CurState, c.state);
    if (c.state == 32) {
      EXPECT_EQ(d->GoalX - 300, c.goalDx);
      EXPECT_EQ(d->GoalY - 100, c.goalDy);
    }
    if (c.tryNo == 4) { EXPECT_EQ(d->StateCount, 1); }
    delete d;
  }
}

TEST_F(Disc1Test, ABeatenDiscsPendingStateBecomesTheKnockBack) {
  auto& hero = heroOne(0, 100);
  struct Case {
    char pending, heroFlip;
    char state;
  };
  // With HP at 0, pending 50 and 74 are replaced: 53 if the hero faces the same way as the disc,
  // 52 if they face each other. Pending 70 and 80 go through unchanged.
  for (const Case& c : {Case{50, 1, 53}, Case{50, 0, 52}, Case{74, 0, 52}, Case{70, 1, 70}, Case{80, 0, 80}}) {
    Disc1* d = disc(300);
    d->Flip = 1;
    d->HP = 0;
    hero.Flip = c.heroFlip;
    d->NextState = c.pending;
    d->CurState = 0;
    ASSERT_TRUE(tick(d));
    EXPECT_EQ(d->CurState, c.state) << int(c.pending);
    delete d;
  }
}

TEST_F(Disc1Test, SteppedOnItLiesSeventyTicksThenThinksHittableAgainAlsoAfterDroppingToItsFloor) {
  heroOne(0, 100);
  struct Case {
    int above;  // the floor this far below it
    std::vector<Phase> phases;
  };
  // Each phase is a state and its ticks. Dropped from 40 above, the disc leaves 73 after one tick,
  // falls for 7 in state 33 and then lies the full 71 again.
  const Case cases[] = {
      {0, {{73, 71}}},
      {40, {{73, 1}, {33, 7}, {73, 71}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.above);
    Disc1* d = disc(300);
    d->CurState = 73;
    d->Z = enemytest::kFloor + c.above;
    d->FloorHeight = enemytest::kFloor;
    d->Attribute = 0;
    // Cleared first, so the ones checked below must have been written on the way back to thinking.
    d->HittableBy1 = d->HittableBy2 = 0;
    EXPECT_EQ(phasesUntil(d, 30), c.phases);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Attribute, 1);
    EXPECT_EQ((std::pair{d->HittableBy1, d->HittableBy2}), (std::pair<char, char>{1, 1}));
    EXPECT_EQ(d->Z, enemytest::kFloor);
    delete d;
  }
}

TEST_F(Disc1Test, FallingOutOfTheWorldReleasesTheHeroesButLeavingTheScreenDoesNot) {
  // The ground below 200 at x 760-800: one stands on it, one falls past the screen's bottom.
  auto& hero = heroOne(700, 100);
  for (bool belowTheWorld : {true, false}) {
    SCOPED_TRACE(belowTheWorld);
    Disc1* d = disc(780, 100, 9);
    hero.Partner = d;
    // Both losses end with process returning 0 and the slot neither alive nor beaten; only the
    // standing disc at 150 also clears the hero's Partner.
    d->CurState = belowTheWorld ? 1 : 7;
    d->Z = belowTheWorld ? 150 : 215;
    d->FallSpeed = 4;
    EXPECT_EQ(d->process(), 0);
    EXPECT_EQ(hero.Partner == nullptr, belowTheWorld);
    EXPECT_EQ(EnemyInfo[9].alive, 0);
    EXPECT_EQ(EnemyInfo[9].beaten, 0);
    delete d;
  }
}

TEST_F(Disc1Test, ItsRespawnerRebuildsItWithItsSpeedsOrInTheStoredSlot) {
  heroOne(0, 100);
  Disc1* d = new Disc1(300, 100, 90, 45, 40, 0, 0);
  d->CurState = 81;
  d->StateTime = 66;
  EXPECT_FALSE(tick(d));
  auto* respawner = dynamic_cast<ControlDisc1*>(ControlList.head);
  // A disc built with slot 0 leaves a respawner holding its constructor arguments when it dies.
  ASSERT_NE(respawner, nullptr);
  EXPECT_EQ(respawner->stored, std::make_tuple(300, 100, 90, 45, 40, 0, 0));
  fakes::resetWorld();
  heroOne(0, 100);
  // The last argument starts the wait near its end, so the disc returns after 27 runs. Given slot
  // 12, it registers there and carries no respawner of its own.
  ControlList.addControl(new ControlDisc1(300, 100, 90, 45, 40, 0, 12, 14975));
  EXPECT_EQ(runsUntilBuilt(100), 27);
  auto* back = dynamic_cast<Disc1*>(EnemyList.head);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(EnemyInfo[12].actor, back);
  EXPECT_EQ(back->WalkSpeedX, 90);
  EXPECT_EQ(back->Respawner, nullptr);
}

}  // namespace

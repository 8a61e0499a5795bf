// The soldier's knock-downs and their stand-ups, its daze when stepped on, its detour, the run
// into an obstacle, the choice of target and its walk down a small drop and along a wall corner.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/soldiers/stander1.h"
#include "enemies/soldiers/tracer1.h"
#include "heroes/player.h"
#include "tests/enemies/soldiers/stander1_fixture.h"

namespace {

class Stander1States : public soldiertest::Stander1Fixture {};

TEST_F(Stander1States, EachKnockDownLandsIntoItsOwnStandUpAndRecovers) {
  struct Case {
    char reaction;
    int x;
    char standUp;
    int firstFrame;  // of the stand-up
    int lastCount;   // the stand-up ends after this count
    int xDirection;  // of the flight while facing left
  };
  const Case cases[] = {
      {52, 260, static_cast<char>(180), 970, 68, +1},  {54, 260, static_cast<char>(184), 193, 119, +1},
      {70, 395, static_cast<char>(181), 372, 81, -1},  {74, 260, static_cast<char>(183), 673, 107, +1},
      {79, 380, static_cast<char>(185), 1077, 105, -1},
  };
  // Far to the left: the soldier faces left and recovers into thinking.
  heroOne(0, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reaction " << int(c.reaction));
    Stander1* s = soldier(c.x);
    s->NextState = c.reaction;
    // The thrown body knows no freeze; the others hold still while it runs.
    const int hitStop = c.reaction == 70 ? 0 : 3;
    s->HitStop = hitStop;
    ASSERT_TRUE(tick(s));
    ASSERT_EQ(s->CurState, c.reaction);
    const int x0 = s->X, z0 = s->Z;
    for (int i = 0; i < hitStop; ++i) {
      ASSERT_TRUE(tick(s));
      EXPECT_EQ(s->X, x0);
      EXPECT_EQ(s->Z, z0);
    }
    for (int i = 0; i < 80 && s->CurState != c.standUp; ++i) ASSERT_TRUE(tick(s));
    ASSERT_EQ(s->CurState, c.standUp);
    EXPECT_EQ((s->X - x0) * c.xDirection > 0, true) << "flew to " << s->X;
    EXPECT_EQ(s->Z, enemytest::kFloor);
    // Reached through the fall state, the stand-up goes on from the count of the flight.
    const int from = s->StateTime;
    ASSERT_TRUE(tick(s));
    EXPECT_EQ(s->CurFrame, c.firstFrame + from);
    EXPECT_EQ(s->Attribute, 0);
    EXPECT_EQ(1 + ticksIn(s, c.standUp, 200), c.lastCount + 2 - from);
    EXPECT_EQ(s->CurState, 30);
    EXPECT_EQ(s->OldState, 50);
    EXPECT_EQ(s->Attribute, 1);
    EXPECT_EQ(s->HittableBy1, 1);
    delete s;
  }
}

// A knock-down flight that lands straight on a low platform leaves no "in the air" mark behind:
// the stand-up runs its length where its steps meet an edge, and only a floor that drops away
// under it makes it sink and get up early.
TEST_F(Stander1States, AKnockDownLandingOnAPlatformStandsUpForTheWholeStandUp) {
  struct Case {
    const char* what;
    int platformTo;  // the platform at 320 from x 296
    bool tracer;
  };
  const Case cases[] = {
      {"a wide platform", 420, false},
      {"its steps reach the platform's far edge", 336, false},
      {"its steps reach the platform's far edge, tracer", 336, true},
  };
  heroOne(0, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadFloor({{296, c.platformTo, 0, 40, 320}});
    Stander1* s = c.tracer ? new Tracer1(250, 100, 128, 64, 40, 0, 1) : soldier(250);
    s->CurState = 30;
    s->InAir = 0;
    s->NextState = 54;
    for (int i = 0; i < 80 && s->CurState != static_cast<char>(184); ++i) {
      ASSERT_TRUE(tick(s));
      ASSERT_NE(s->CurState, 13) << "the flight lands straight on the platform";
    }
    ASSERT_EQ(s->CurState, static_cast<char>(184));
    EXPECT_EQ(s->Z, 320);
    EXPECT_EQ(ticksIn(s, static_cast<char>(184), 200), 121);
    EXPECT_EQ(s->CurState, 30);
    delete s;
  }

  // The platform goes from under it: it sinks 4 pixels a tick and gets up as it lands.
  loadFloor({{296, 420, 0, 40, 320}});
  Stander1* s = soldier(250);
  s->NextState = 54;
  for (int i = 0; i < 80 && s->CurState != static_cast<char>(184); ++i) ASSERT_TRUE(tick(s));
  ASSERT_TRUE(tick(s, 10));
  ASSERT_EQ(s->CurState, static_cast<char>(184));
  loadFloor();
  std::vector<int> heights;
  for (int i = 0; i < 20 && s->CurState == static_cast<char>(184); ++i) {
    ASSERT_TRUE(tick(s));
    heights.push_back(s->Z);
  }
  EXPECT_EQ(heights, (std::vector<int>{316, 312, 308, 304, 300}));
  EXPECT_EQ(s->CurState, 30);
  delete s;
}

TEST_F(Stander1States, BlownAwayOrLaunchedItLandsIntoItsStandUpAndDiesOnlyAfterTooLongAFlight) {
  struct Case {
    char reaction;
    int hp;
    bool high;  // started 100 pixels up: still in the air when the flight ends
    char afterFall;
    bool turned;
  };
  const Case cases[] = {
      {74, 16, true, static_cast<char>(183), false}, {74, 0, true, 81, true},
      {79, 16, true, static_cast<char>(185), false}, {79, 0, true, 81, true},
      {74, 0, false, static_cast<char>(183), false}, {79, 0, false, static_cast<char>(185), false},
  };
  // A hero in state 38 spares a beaten enemy the dying knock-down at the commit.
  auto& hero = heroOne(0, 100);
  hero.CurState = 38;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reaction " << int(c.reaction) << " hp " << c.hp << " high " << c.high);
    Stander1* s = soldier(330);
    s->HP = c.hp;
    s->NextState = c.reaction;
    ASSERT_TRUE(tick(s));
    ASSERT_EQ(s->CurState, c.reaction);
    if (c.high) s->Z += 100;
    ticksIn(s, c.reaction, 60);
    if (c.high) {
      EXPECT_EQ(s->CurState, 13);
      EXPECT_EQ(s->OldState, c.afterFall);
      for (int i = 0; i < 60 && s->CurState == 13; ++i) ASSERT_TRUE(tick(s));
    }
    EXPECT_EQ(s->CurState, c.afterFall);
    EXPECT_EQ(s->Flip, c.turned ? 0 : 1);
    delete s;
  }
}

TEST_F(Stander1States, SteppedOnItStaysDazedButHittableAndFallsWhenTheFloorGoes) {
  heroOne(900, 100);
  Stander1* s = soldier(300);
  s->setBodyAttacked(2, 73);
  ASSERT_TRUE(tick(s));
  ASSERT_EQ(s->CurState, 73);
  for (int i = 0; i < 61; ++i) {
    ASSERT_TRUE(tick(s));
    ASSERT_EQ(s->CurState, 73);
    EXPECT_EQ(s->Attribute, 1);
    EXPECT_EQ(s->CurFrame, 459 + i);
  }
  ASSERT_TRUE(tick(s));
  EXPECT_EQ(s->CurState, 30);
  EXPECT_EQ(s->OldState, 50);
  EXPECT_EQ(s->HP, 14);
  delete s;

  // Dazed above the 40-pixel drop, it falls and lands waiting.
  Stander1* over = soldier(124);
  over->Z = over->FloorHeight = enemytest::kFloor;
  over->setBodyAttacked(2, 73);
  ASSERT_TRUE(tick(over, 2));
  EXPECT_EQ(over->CurState, 13);
  EXPECT_EQ(over->OldState, 1);
  for (int i = 0; i < 30 && over->CurState == 13; ++i) ASSERT_TRUE(tick(over));
  EXPECT_EQ(over->CurState, 1);
  EXPECT_EQ(over->Z, 260);
  delete over;
}

TEST_F(Stander1States, TheDetourTakesItsLegsInTurnAndSometimesRests) {
  struct Case {
    char leg, flip;
    int stateCount;
    char state, oldState;
    int goalDx, goalDy;
    bool tracer = false;  // the tracer's legs are shorter
  };
  const Case cases[] = {
      {1, 1, 1, 32, 12, 30, 0},       {1, 0, 1, 32, 12, -30, 0},      {2, 1, 1, 32, 12, 0, 30},
      {3, 1, 1, 32, 12, -50, 0},      {3, 0, 1, 32, 12, 50, 0},       {4, 1, 1, 30, 12, 0, 0},
      {2, 1, 10, 1, 30, 0, 0},        {1, 1, 1, 32, 12, 10, 0, true}, {2, 1, 1, 32, 12, 0, 10, true},
      {3, 0, 1, 32, 12, 30, 0, true},
  };
  heroOne(900, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "leg " << int(c.leg) << " flip " << int(c.flip) << " count " << c.stateCount
                                    << (c.tracer ? " tracer" : ""));
    Stander1* s = c.tracer ? new Tracer1(300, 100, 128, 64, 40, 0, 1) : soldier(300);
    s->CurState = 12;
    s->DetourLeg = c.leg;
    s->Flip = c.flip;
    s->StateCount = c.stateCount;
    ASSERT_TRUE(tick(s));
    EXPECT_EQ(s->CurState, c.state);
    EXPECT_EQ(s->OldState, c.oldState);
    if (c.state == 32) {
      EXPECT_EQ(s->GoalX, 300 + c.goalDx);
      EXPECT_EQ(s->GoalY, 100 + c.goalDy);
      EXPECT_EQ(s->CarryX, 256);
    }
    delete s;
  }
}

TEST_F(Stander1States, ARunEndsAtItsTargetOrAtTheObstacleInItsWay) {
  struct Case {
    const char* what;
    int x, heroDx;
    char oldState;
    unsigned char jumpGate;
    char state, nextOld;
    int goalDx;
    char detourLeg;
  };
  const Case cases[] = {
      {"close after a back-dash: punch", 300, 20, 8, 0, 20, 31, 0, 2},
      {"close: back-dash", 300, 20, 30, 0, 8, 30, 0, 2},
      {"near: think", 300, 30, 30, 0, 30, 30, 0, 2},
      {"pit ahead: walk away", 500, 280, 30, 0, 32, 30, -50, 2},
      {"wall, gate shut: detour", 620, 280, 30, 255, 12, 30, 0, 1},
      {"wall in a detour: next leg", 620, 280, 12, 0, 12, 32, 0, 3},
      {"wall: wait", 620, 280, 30, 0, 1, 31, 0, 2},
  };
  auto& hero = heroOne(0, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stander1* s = soldier(c.x);
    hero.X = c.x + c.heroDx;
    s->CurState = 31;
    s->OldState = c.oldState;
    s->JumpGate = c.jumpGate;
    s->DetourLeg = 2;
    s->StateCount = 30;  // past the run's first WalkSpeedY / 3 ticks
    ticksIn(s, 31, 100);
    EXPECT_EQ(s->CurState, c.state);
    EXPECT_EQ(s->OldState, c.nextOld);
    EXPECT_EQ(s->DetourLeg, c.detourLeg);
    if (c.state == 32) {
      EXPECT_EQ(s->GoalX, s->X + c.goalDx);
    }
    if (c.state == 1) {
      EXPECT_EQ(s->CarryX, 256);  // half the run's step
      EXPECT_EQ(s->InAir, 1);
    }
    if (c.state != 20 && c.state != 8 && c.heroDx > 40) {
      EXPECT_EQ(s->Z, enemytest::kFloor);  // stopped on the floor, never over the edge
    }
    delete s;
  }
}

TEST_F(Stander1States, AtTheEndOfAStandItTurnsToTheNearerLiveHero) {
  struct Case {
    char state;
    bool oneLive, twoLive;
    int oneX, twoX;
    int expected;  // hero 1 or 2
  };
  const Case cases[] = {
      {16, true, true, 250, 340, 2}, {16, true, true, 260, 340, 1}, {16, true, true, 280, 400, 1},
      {16, false, true, 280, 400, 2}, {16, true, false, 400, 280, 1}, {17, true, true, 250, 340, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " x " << c.oneX << "/" << c.twoX);
    auto& one = heroOne(c.oneX, 100);
    auto& two = heroTwo(c.twoX, 100);
    CPUIsLive = c.oneLive;
    FANIsLive = c.twoLive;
    Stander1* s = soldier(300);
    s->Partner = c.expected == 1 ? static_cast<Realactor*>(&two) : &one;
    s->CurState = c.state;
    s->IdleCount = c.state == 16 ? 65 : 158;
    ASSERT_TRUE(tick(s));
    EXPECT_EQ(s->CurState, 30);
    EXPECT_EQ(s->Partner, c.expected == 1 ? static_cast<Realactor*>(&one) : &two);
    delete s;
  }
}

TEST_F(Stander1States, WalkingOffASmallDropItJumpsDownOntoTheLowerFloor) {
  heroOne(0, 300);
  Stander1* s = soldier(160);
  s->CurState = 32;
  s->CarryX = 512;
  s->CarryY = 0;
  s->GoalX = 60;
  s->GoalY = 100;
  ticksIn(s, 32, 40);
  ASSERT_EQ(s->CurState, 4);
  EXPECT_EQ(s->CarryX, -256);
  EXPECT_EQ(s->Z, enemytest::kFloor);
  for (int i = 0; i < 60 && (s->CurState == 4 || s->CurState == 13); ++i) ASSERT_TRUE(tick(s));
  EXPECT_EQ(s->CurState, 30);
  EXPECT_LT(s->X + s->FootHalfWidth, 144);
  EXPECT_EQ(s->Z, 260);
  delete s;
}

TEST_F(Stander1States, InACornerOfWallsItSlidesAlongAndTurnsItsDepthAround) {
  // A wall across the rows above row 96, ending at the 60-pixel wall at x 640.
  loadFloor({{560, 640, 0, 12, 360}});
  heroOne(0, 300);
  Stander1* s = soldier(628, 96);
  s->CurState = 32;
  s->CarryX = 256;
  s->CarryY = 128;
  s->GoalX = 700;
  s->GoalY = 40;
  ASSERT_TRUE(tick(s, 3));
  EXPECT_EQ(s->CurState, 32);
  EXPECT_EQ(s->CarryY, -128);
  EXPECT_LT(s->X + s->FootHalfWidth, 640);
  const int y = s->Y;
  ASSERT_TRUE(tick(s, 8));
  EXPECT_GT(s->Y, y);
  EXPECT_EQ(s->Z, enemytest::kFloor);
  delete s;
}

}  // namespace
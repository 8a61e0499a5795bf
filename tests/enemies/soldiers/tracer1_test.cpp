// The chasing soldier: its straight chase, the flank legs, the step rules on the floor's ledges,
// pits and steps, and where its reactions differ from the model's.
#include "enemies/soldiers/tracer1.h"

#include <gtest/gtest.h>

#include "engine/actors/process_lists.h"
#include "tests/enemies/soldiers/soldiers_fixture.h"

namespace {

using soldiertest::SoldiersTest;

class Tracer1Test : public SoldiersTest {
 protected:
  Tracer1* tracer(int x, int y = 100, int speedX = 256, int speedY = 64) {
    auto* t = new Tracer1(x, y, speedX, speedY, 40, 0, 1);
    t->CurState = 30;
    t->InAir = 0;
    return t;
  }
  // A tick of the chase that neither breaks off to wait, stand or flank.
  static void chaseTick(Tracer1*& t) {
    t->StateCount = 1;
    ASSERT_TRUE(tick(t));
  }
};

TEST_F(Tracer1Test, OnItsTargetsRowItWalksStraightAtItAtItsSpeed) {
  struct Case {
    int dx, speedX;
  };
  for (const Case c : {Case{-200, 256}, Case{-45, 300}, Case{60, 180}, Case{240, 128}}) {
    SCOPED_TRACE(c.dx);
    heroOne(300 + c.dx, 100);
    Tracer1* t = tracer(300, 100, c.speedX);
    const int fx = t->FixedX, fy = t->FixedY;
    chaseTick(t);
    EXPECT_EQ(t->CurState, 30);
    EXPECT_EQ(t->FixedX - fx, c.dx < 0 ? -c.speedX : c.speedX);
    EXPECT_EQ(t->FixedY, fy);
    EXPECT_EQ(t->Flip, c.dx < 0 ? 1 : 0);
    delete t;
  }
}

TEST_F(Tracer1Test, TheChaseBreaksOffByItsTickCount) {
  struct Case {
    int stateCount, dx;
    char state;
  };
  // & 7 == 0 waits, & 7 == 3 stands, & 9 == 0 flanks; far off it waits or runs.
  const Case cases[] = {{8, 100, 1}, {11, 100, 16}, {18, 100, 11}, {1, 330, 1}, {1, -260, 31}, {1, 100, 30}};
  auto& hero = heroOne(0, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stateCount);
    Tracer1* t = tracer(300);
    hero.X = 300 + c.dx;
    t->StateCount = c.stateCount;
    ASSERT_TRUE(tick(t));
    EXPECT_EQ(t->CurState, c.state);
    delete t;
  }
}

TEST_F(Tracer1Test, AFlankWalksToTheNearSideThenTheFarSideThenOntoTheTarget) {
  struct Case {
    int heroDx, heroDy, speedY;
    int leg;
    int goalDx, goalDy;  // from the hero
  };
  // Speeds (150, 60): a = 50, b = 15.
  const Case cases[] = {
      {-100, 20, 60, 1, 50, -15}, {-100, -20, 60, 1, 50, 15}, {100, 20, 60, 1, -50, -15},
      {100, 0, 60, 1, -50, -15},  {100, 0, 64, 1, -48, 16},   {-100, 20, 60, 2, -50, -15},
      {100, -20, 60, 2, 50, 15},  {100, 20, 60, 3, 0, 0},
  };
  auto& hero = heroOne(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "leg " << c.leg << " dx " << c.heroDx << " dy " << c.heroDy);
    Tracer1* t = tracer(300, 100, c.speedY == 64 ? 144 : 150, c.speedY);
    hero.X = 300 + c.heroDx;
    hero.Y = 100 + c.heroDy;
    t->CurState = 11;
    t->DetourLeg = static_cast<char>(c.leg);
    ASSERT_TRUE(tick(t));
    EXPECT_EQ(t->CurState, 32);
    EXPECT_EQ(t->OldState, 11);
    EXPECT_EQ(t->GoalX - hero.X, c.goalDx);
    EXPECT_EQ(t->GoalY - hero.Y, c.goalDy);
    EXPECT_EQ(t->CarryX, 2 * t->WalkSpeedX);
    delete t;
  }
  Tracer1* t = tracer(300);
  t->CurState = 11;
  t->DetourLeg = 4;
  ASSERT_TRUE(tick(t));
  EXPECT_EQ(t->CurState, 30);
  EXPECT_EQ(t->CarryY, t->WalkSpeedY);
  delete t;
}

TEST_F(Tracer1Test, ItWalksOffALedgeButSlidesAlongADeepPit) {
  // The 40-pixel drop at x 104-144 and the 100-pixel pit at 520-568, approached from the right.
  for (int start : {170, 600}) {
    SCOPED_TRACE(start);
    heroOne(start - 200, 100);
    Tracer1* t = tracer(start);
    bool fell = false;
    for (int i = 0; i < 60 && !fell; ++i) {
      chaseTick(t);
      fell = t->CurState == 13;
    }
    if (start == 170) {
      EXPECT_TRUE(fell);
      EXPECT_LT(t->X, 144);
    } else {
      EXPECT_FALSE(fell);
      EXPECT_EQ(t->Z, enemytest::kFloor);
      EXPECT_GE(t->X - t->FootHalfWidth, 568 - 1);
    }
    delete t;
  }
}

TEST_F(Tracer1Test, InACornerOfWallsItTurnsItsDepthStepBackAlongTheWall) {
  // A wall across the rows above row 96, ending at the 60-pixel wall at x 640; the target lies
  // beyond both, up and to the right.
  loadFloor({{560, 640, 0, 12, 360}});
  heroOne(720, 40);
  Tracer1* t = tracer(632, 96, 256, 256);
  t->CarryY = 256;
  chaseTick(t);
  EXPECT_EQ(t->CurState, 30);
  EXPECT_EQ(t->CarryY, -256);
  EXPECT_EQ(t->X, 632);
  EXPECT_EQ(t->Y, 97);
  chaseTick(t);
  EXPECT_EQ(t->Y, 98) << "it keeps walking back along the wall";
  EXPECT_EQ(t->Z, enemytest::kFloor);
  delete t;
}

TEST_F(Tracer1Test, BeforeALowStepItLooksThirtyTicksAheadForAPit) {
  // The 40-pixel step at x 200-240; at 2 pixels a tick the look lands 60 pixels on, where in one
  // case a deep pit lies beyond the step.
  for (bool pitBeyond : {false, true}) {
    SCOPED_TRACE(pitBeyond);
    if (pitBeyond) floorBand(160, 200, 100);
    heroOne(60, 100);
    Tracer1* t = tracer(252, 100, 512);
    for (int i = 0; i < 10 && t->CurState == 30; ++i) chaseTick(t);
    if (pitBeyond) {
      EXPECT_EQ(t->CurState, 30);
      EXPECT_EQ(t->Z, enemytest::kFloor);
      EXPECT_GE(t->X, 240);
    } else {
      EXPECT_EQ(t->CurState, 4);
      EXPECT_EQ(t->OldState, 30);
      EXPECT_EQ(t->CarryX, -512);
    }
    delete t;
  }
}

TEST_F(Tracer1Test, ItsThrownFrontSlideStrikesOthersOnlyForTwentyEightTicks) {
  heroOne(0, 100);
  Tracer1* t = tracer(300);
  t->CurState = 71;
  t->Flip = 1;
  for (int tickNo = 0; tickNo < 40; ++tickNo) {
    auto* other = new fakes::EnemyDouble(t->X, t->Y, enemytest::kFloor - 10);
    EnemyList.addActor(other);
    t->StateTime = tickNo;
    t->Z = t->FloorHeight = enemytest::kFloor;
    ASSERT_TRUE(tick(t));
    EXPECT_EQ(other->NextState == 74, tickNo < 28) << tickNo;
    EnemyList.delList();
  }
  delete t;
}

TEST_F(Tracer1Test, TheLaunchedStandUpEndsAfterTick106) {
  heroOne(0, 100);
  Tracer1* t = tracer(300);
  t->CurState = static_cast<char>(185);
  t->StateTime = 106;
  ASSERT_TRUE(tick(t));
  EXPECT_EQ(t->CurState, static_cast<char>(185));
  ASSERT_TRUE(tick(t));
  EXPECT_EQ(t->CurState, 30);
  delete t;
}

TEST_F(Tracer1Test, ItDrawsStander1sFramesFromThe1300Run) {
  heroOne(0, 100);
  Tracer1* t = tracer(300);
  t->CurFrame = 5;
  EXPECT_NO_FATAL_FAILURE(t->show());
  auto* slotless = new Tracer1(310, 100, 128, 64, 40, 0, 0);
  ASSERT_NE(slotless->Respawner, nullptr);
  auto* back = dynamic_cast<ControlTracer1*>(slotless->Respawner);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->stored, std::make_tuple(310, 100, 128, 64, 40, 0, 0));
  delete slotless;
  delete t;
}

}  // namespace

// The monitor: its reactions, the strike and throw tests, its headings and ledges, the ends of its
// rush, wait and idle, the hold, and its thrown head's flight.
#include <gtest/gtest.h>

#include <set>

#include "enemies/enemy_info.h"
#include "enemies/monitor/monitor.h"
#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "tests/enemies/kit_fixture.h"
#include "world/effects/bursts.h"

namespace {

using enemytest::kFloor;
using enemytest::KitTest;

class MonitorTest : public KitTest {
 protected:
  // The monitor's own frame set: its jump (309 on) rises 4 a frame for ten frames and comes
  // back down.
  void SetUp() override {
    KitTest::SetUp();
    std::vector<fixtures::Frame> frames(1207);
    for (size_t f = 0; f < frames.size(); ++f) frames[f].parts = {{0, 0, 0}, {1, 24, -20}};
    for (int i = 0; i < 20; ++i) frames[static_cast<size_t>(309 + i)].moveY = static_cast<int8_t>(i < 10 ? -4 : 4);
    archive(3, {fixtures::mfm_frame_set(frames)});
    loadMFMFrames2(0, &Enemy2FrameInfo, &Enemy2Frame);
  }
  void TearDown() override {
    freeEnemy2Frames();
    KitTest::TearDown();
  }
  int lastSound() { return playing(Channel); }
  // A monitor on the floor at (x, y), facing right, its first tick behind it.
  static Monitor* standing(int x, int y = 100) {
    auto* m = new Monitor(x, y, 0, 1);
    m->Flip = 0;
    m->Attribute = 1;
    return m;
  }
  template <class T>
  static int count(const EffectProcesslist& list) {
    int n = 0;
    for (Effectactor* e = list.head; e != nullptr; e = e->next) n += dynamic_cast<T*>(e) != nullptr;
    return n;
  }
};

TEST_F(MonitorTest, ReactionsByKindAndDamageWithTheHalvedComboBlow) {
  struct Case {
    unsigned char damage, kind;
    char facing;
    char state;
    int hitStop, sample, hpLoss, told;
  };
  // Facing right (Flip 0): a blow with facing 0 comes from behind.
  const Case cases[] = {
      {8, 50, 1, 50, 4, 1004, 4, 5},    {8, 50, 0, 51, 4, 1004, 4, 5},   {9, 0, 1, 50, 0, 1004, 9, 9},
      {10, 43, 0, 53, 12, 1006, 10, 10}, {2, 78, 1, 50, 0, 1004, 2, 2},   {2, 79, 0, 79, 12, 1006, 2, 2},
      {2, 48, 1, 52, 8, 1006, 2, 2},    {2, 76, 0, 53, 8, 1004, 2, 2},   {9, 74, 0, 0, 0, 0, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << " kind " << int(c.kind));
    startCard({{4, 1004}, {6, 1006}});
    Monitor* m = standing(300);
    EXPECT_EQ(static_cast<unsigned char>(m->setAttacked(static_cast<char>(c.damage), c.facing, static_cast<char>(c.kind))),
              c.told);
    EXPECT_EQ(m->NextState, c.state);
    EXPECT_EQ(m->HitStop, c.hitStop);
    EXPECT_EQ(m->HP, 60 - c.hpLoss);
    EXPECT_EQ(lastSound(), c.sample);
    delete m;
    stopCard();
  }
}

TEST_F(MonitorTest, StrikesOnlyWithinItsBandAndThrowsOnlyBeyond80) {
  auto& hero = heroOne(0, 100);
  struct Case {
    int dx, dy, dz;
    bool strike, throwHead;
  };
  const Case cases[] = {{30, 0, 0, false, false},  {31, 0, 0, true, false},  {99, 0, 0, true, true},
                        {100, 0, 0, false, true},  {80, 0, 0, true, false},  {81, 0, 0, true, true},
                        {50, 0, -1, false, false}, {50, 0, 42, true, false}, {50, 0, 43, false, false},
                        {50, 15, 0, true, false},  {50, -16, 0, false, false}, {-50, 0, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << "," << c.dz);
    for (char flip : {0, 1}) {
      Monitor* m = standing(300);
      m->Flip = flip;
      const int side = flip == 1 ? -1 : 1;
      hero.X = 300 + side * c.dx;
      hero.Y = 100 + c.dy;
      hero.Z = kFloor + c.dz;
      EXPECT_EQ(m->strikeTest(), c.strike);
      EXPECT_EQ(m->CurState, c.strike ? 9 : 30);
      m->CurState = 30;
      EXPECT_EQ(m->throwTest(), c.throwHead);
      delete m;
    }
  }
}

TEST_F(MonitorTest, HeadingsTurnByTheStepAndPointAtTheTarget) {
  auto& hero = heroOne(0, 100);
  Monitor* m = standing(300);
  EXPECT_EQ(m->HeadingX, -1);  // a new monitor walks west although its heading is 0
  m->nextDir();
  EXPECT_EQ(m->Heading, 1);
  EXPECT_EQ(m->HeadingX, 1);
  EXPECT_EQ(m->HeadingY, -1);
  m->TurnStep = 7;
  m->nextDir();
  m->nextDir();
  EXPECT_EQ(m->Heading, 7);
  EXPECT_EQ(m->HeadingY, 1);
  struct Case {
    int dx, dy, before, after;
  };
  const Case cases[] = {{31, -21, 4, 1}, {-31, -21, 4, 3}, {30, -21, 4, 4}, {31, 21, 0, 7}, {-31, 21, 0, 5},
                        {0, 21, 2, 2},   {1, 20, 4, 0},    {0, -20, 0, 4}};
  for (const Case& c : cases) {
    hero.X = 300 + c.dx;
    hero.Y = 100 + c.dy;
    m->Heading = c.before;
    m->chaseCurEnemy();
    EXPECT_EQ(m->Heading, c.after) << c.dx << "," << c.dy;
    EXPECT_EQ(m->HeadingX, Monitor::DirX[c.after]);
    EXPECT_EQ(m->HeadingY, Monitor::DirY[c.after]);
  }
  delete m;
}

TEST_F(MonitorTest, WalksDownAndJumpsUpLedgesOf43AndTurnsAtHigherOnes) {
  struct Case {
    int x;
    char state;  // what it walks into east
    bool turned;
    int floor;  // where it walks on
  };
  // The 40-pixel drop, the 60-pixel drop, the 40-pixel step, the 60-pixel wall.
  for (const Case& c : {Case{90, 33, false, 260}, Case{386, 30, true, kFloor}, Case{186, 4, false, 340},
                        Case{626, 30, true, kFloor}}) {
    SCOPED_TRACE(c.x);
    Monitor* m = standing(c.x);
    m->HeadingX = 1;
    int ticks = 0;
    while (m->CurState == 30 && m->Heading == 0 && ticks++ < 100) ASSERT_TRUE(tick(m));
    if (c.turned) {
      EXPECT_NE(m->Heading, 0);
      EXPECT_EQ(m->Z, kFloor);
      EXPECT_LT(m->X - m->FootHalfWidth, c.x + 14);  // not off its floor
    } else {
      EXPECT_EQ(m->CurState, c.state);
      EXPECT_EQ(m->ReturnState, 30);
      // It lands on the other floor (a jump through its landing) and walks on.
      for (int i = 0; i < 100 && m->CurState != 30; ++i) ASSERT_TRUE(tick(m));
      EXPECT_EQ(m->CurState, 30);
      EXPECT_EQ(m->Z, c.floor);
      EXPECT_EQ(m->InAir, 0);
    }
    delete m;
  }
}

TEST_F(MonitorTest, ARushEndsAfter51TicksOnLevelGroundOrInAWaitWhenBlocked) {
  heroOne(900, 100);  // far ahead: it chases east, and no strike test can fire
  for (int x : {250, 610}) {
    SCOPED_TRACE(x);
    Monitor* m = standing(x);
    m->CurState = 31;
    m->ReturnState = 7;
    m->Heading = 0;  // east, at the hero
    m->HeadingX = 1;
    m->HeadingY = 0;
    int ticks = 0;
    while (m->CurState == 31 && ticks < 200) {
      const int fixedX = m->FixedX;
      ASSERT_TRUE(tick(m));
      ++ticks;
      if (m->CurState == 31) {
        EXPECT_EQ(m->FixedX - fixedX, 3 * m->WalkSpeedX);
      }
    }
    if (x == 250) {
      EXPECT_EQ(ticks, 51);
      EXPECT_EQ(m->CurState, 30);
      EXPECT_EQ(m->WanderCount, 0);
    } else {
      EXPECT_EQ(m->CurState, 2) << "stopped by the 60-pixel wall";
      EXPECT_EQ(m->ReturnState, 30);
      EXPECT_EQ(m->Z, kFloor);
    }
    delete m;
  }
}

TEST_F(MonitorTest, AWaitAndAnIdleEndOnlyAfterTheirTimeAndOnlyWhereTheyMay) {
  auto& hero = heroOne(900, 100);
  struct Case {
    char state;
    int heroX;
    int fewestTicks;
    std::set<char> ends;  // with their ReturnState 31 (wait) or 30 (idle) before
  };
  // A wait returns, or now and then fails a strike test into an idle; an idle returns, or rushes
  // at a hero more than 120 away.
  const Case cases[] = {{2, 900, 24, {31, 3}}, {3, 900, 207, {30, 31}}, {3, 360, 207, {30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.state) << " hero at " << c.heroX);
    hero.X = c.heroX;
    std::set<char> ends;
    for (unsigned seed = 1; seed <= 300; ++seed) {
      srand(seed);
      Monitor* m = standing(300);
      m->CurState = c.state;
      m->ReturnState = c.state == 2 ? 31 : 30;
      int ticks = 0;
      while (m->CurState == c.state && ticks < 2000) {
        ASSERT_TRUE(tick(m));
        ++ticks;
      }
      ASSERT_GE(ticks, c.fewestTicks);
      if (c.state == 3) {
        EXPECT_EQ(ticks, c.fewestTicks);
      }
      ends.insert(m->CurState);
      if (m->CurState == 3) {
        EXPECT_EQ(m->ReturnState, 30);
      }
      if (m->CurState == 31) {
        EXPECT_EQ(m->WanderCount, 0);
      }
      delete m;
    }
    EXPECT_EQ(ends, c.ends);
  }
}

TEST_F(MonitorTest, CannotBeHitBeforeItsFirstTickAndBreaksAHoldIntoItsStrike) {
  auto& hero = heroOne(280, 100);
  Monitor* m = new Monitor(300, 100, 0, 1);
  EXPECT_EQ(m->Attribute, 4);
  ASSERT_TRUE(tick(m));
  EXPECT_EQ(m->Attribute & 1, 1);
  m->CurState = 80;
  m->StateTime = 0;
  while (m->StateTime <= 200) ASSERT_TRUE(tick(m));
  EXPECT_EQ(m->CurState, 80);
  ASSERT_TRUE(tick(m));
  EXPECT_EQ(m->CurState, 9);
  EXPECT_EQ(hero.NextState, 1);
  delete m;
}

TEST_F(MonitorTest, FlinchedAtNoHPDiesOnTick34OfItsLandedKnockDown) {
  heroOne(100, 100);
  Monitor* m = standing(300);
  m->HP = 0;
  m->CurState = 50;
  ASSERT_TRUE(tick(m));
  EXPECT_EQ(m->CurState, 52);
  int deadFrom = -1;
  for (int i = 0; i < 100 && m->CurState != 81; ++i) {
    const int cc = m->StateTime;
    ASSERT_TRUE(tick(m));
    if (m->CurState == 81) deadFrom = cc;
  }
  EXPECT_EQ(deadFrom, 34);
  while (m != nullptr) tick(m);
  EXPECT_EQ(EnemyInfo[1].beaten, 1);
}

TEST_F(MonitorTest, WithoutASlotItsRespawnerRebuildsIt) {
  auto* m = new Monitor(300, 100, 7, 0);
  auto* r = dynamic_cast<ControlMonitor*>(m->Respawner);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->stored, (std::tuple<int, int, int, int>{300, 100, 7, 0}));
  m->Respawner = nullptr;
  delete m;

  // Handed over when the monitor is gone, it brings back a slotless one with a respawner of its own.
  heroOne(900, 100);
  int calls = 0;
  while (r->process() != 0 && calls < 20000) ++calls;
  delete r;
  auto* back = dynamic_cast<Monitor*>(EnemyList.head);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->X, 300);
  EXPECT_EQ(back->Y, 100);
  EXPECT_EQ(back->InfoSlot, 0);
  EXPECT_NE(back->Respawner, nullptr);
}

class MonHeadTest : public MonitorTest {};

TEST_F(MonHeadTest, BouncesWithFourFifthsOfItsFallAndSpeedsThenBursts) {
  startCard({{20, 1020}, {41, 1041}});
  ViewY = 100;  // the lower floors it bounces over stay in view
  auto* head = new MonHead(300, 100, kFloor + 60, 0, 10, 640, 1);
  EffectList.addActor(head);
  int bounces = 0;
  bool burst = false;
  for (int i = 0; i < 400; ++i) {
    const int fall = head->FallTicks, speedX = head->FlySpeedX, speedY = head->FlySpeedY;
    if (head->process() == 0) {
      burst = true;
      break;
    }
    if (head->AirTicks == 1 && i > 0) {
      ++bounces;
      EXPECT_EQ(head->Z, head->FloorHeight);
      EXPECT_EQ(head->Lift, (fall + 1) * 4 / 5);
      EXPECT_EQ(head->FlySpeedX, speedX * 4 / 5);
      EXPECT_EQ(head->FlySpeedY, speedY * 4 / 5);
      EXPECT_EQ(lastSound(), 1020);
    }
  }
  EXPECT_GE(bounces, 2);
  ASSERT_TRUE(burst);
  EXPECT_LT(head->Lift, 2);
  EXPECT_EQ(count<EffectEnemyDie>(EffectList), 1);
  EXPECT_EQ(lastSound(), 1041);
}

TEST_F(MonHeadTest, WallsTurnItBackInXAndDepth) {
  // A wall across depth at rows 120 to 127 under the flight.
  for (int x = 560; x < 640; x += 8) changeBlockZHeight(x, 120, 400, 1);
  MonHead head(632, 110, kFloor + 20, 0, 10, 640, 4);
  bool turnedX = false, turnedY = false;
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(head.process(), 1);
    turnedX |= head.FlyDirX == -1;
    turnedY |= head.FlySpeedY < 0;
  }
  EXPECT_TRUE(turnedX);
  EXPECT_TRUE(turnedY);
  EXPECT_LT(head.X, 640);
  EXPECT_LT(head.Y, 120);
}

TEST_F(MonHeadTest, HurtsAHeroAndFliesOnAndDropsSilentlyOutOfView) {
  auto& hero = heroOne(304, 100);
  hero.Attribute = 1;
  MonHead head(300, 100, kFloor + 10, 0, 10, 640, 0);
  ASSERT_EQ(head.process(), 1);
  ASSERT_EQ(hero.blows.size(), 1u);
  EXPECT_EQ(hero.blows[0], (fakes::EnemyDouble::Blow{14, 0, 0}));
  EXPECT_EQ(head.process(), 1);
  // Over the ground below the world it falls out of the view without a burst.
  auto* low = new MonHead(770, 100, 260, 0, 10, 256, 0);
  int i = 0;
  while (low->process() == 1 && i++ < 200) {
  }
  EXPECT_LT(i, 200);
  delete low;
  EXPECT_EQ(count<EffectEnemyDie>(EffectList), 0);
}

}  // namespace

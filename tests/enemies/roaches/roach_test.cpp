// The roach: its planner's goals and choices, the drop-in, the bite, the strike and the bite-back,
// the hold, the landed ticks it dies on, its recoveries and its reactions to blows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "enemies/enemy_info.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/roaches/roach.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "world/effects/pang_effects.h"
#include "tests/enemies/kit_fixture.h"

namespace {

using enemytest::kFloor;
using enemytest::KitTest;

class RoachTest : public KitTest {
 protected:
  int lastSound() { return playing(Channel); }
};

// A roach standing on the floor at (x, y).
Roach* standing(int x, int y, int slot = 1, char speedClass = 1) { return new Roach(x, y, 0, 1, speedClass, slot, 0); }

TEST_F(RoachTest, GoalDepthOffsetTakesOnlyTheMaskedValuesAndFallsBackToTheHerosRowAndFarSide) {
  auto& hero = heroOne(320, 150);
  Roach* r = standing(280, 150);
  std::set<int> offsets;
  for (int i = 0; i < 400; ++i) {
    r->setWalkState();
    offsets.insert(std::abs(r->GoalY - hero.Y));
    EXPECT_GE(r->GoalX, hero.X - 61);
    EXPECT_LE(r->GoalX, hero.X - 30);
  }
  for (int d : offsets) EXPECT_TRUE((d & ~99) == 0 && (d & 99) == d) << d;
  EXPECT_EQ(offsets.size(), 16u);

  // The hero stands on the 40-pixel drop: no goal row beside it has the roach's floor.
  hero.X = 120;
  r->setWalkState();
  EXPECT_EQ(r->GoalY, hero.Y);
  // The near side of a hero right of the drop lies on it: the goal moves to the far side.
  hero.X = 170;
  r->X = 60;
  r->FixedX = 60 * 256;
  for (int i = 0; i < 20; ++i) {
    r->setWalkState();
    EXPECT_EQ(r->GoalX, hero.X + 60);
    EXPECT_EQ(r->DirX, 1);
    EXPECT_EQ(r->Flip, 0);
  }
  delete r;
}

TEST_F(RoachTest, PlannerChoosesTheStateByTheDirectionsToItsGoal) {
  auto& hero = heroOne(320, 150);
  struct Case {
    int heroX, x, y;
  };
  // Beside the hero, level with it, off its row, and far away; a hero on the 60-pixel drop keeps
  // the goal on its own row, so a roach 60 to 90 pixels off may strike.
  std::set<int> seen;
  for (const Case& c : {Case{320, 250, 150}, Case{320, 285, 150}, Case{320, 60, 150}, Case{320, 60, 60},
                        Case{320, 280, 60}, Case{420, 300, 150}}) {
    hero.X = c.heroX;
    for (int seed = 1; seed < 60; ++seed) {
      srand(static_cast<unsigned>(seed));
      Roach* r = standing(c.x, c.y);
      r->setWalkState();
      const int dx = std::abs(r->GoalX - r->X);
      int expected = r->DirX == 0 ? (r->DirY == 0 ? 9 : 3) : (r->DirY != 0 ? 5 : 1);
      if (expected == 1 && r->CurState == 14) {
        EXPECT_GT(dx, 60);
        EXPECT_LT(dx, 90);
        expected = 14;
      }
      EXPECT_EQ(r->CurState, expected) << c.x << "," << c.y << " seed " << seed;
      seen.insert(r->CurState);
      delete r;
    }
  }
  EXPECT_EQ(seen, (std::set<int>{1, 3, 5, 9, 14}));
}

TEST_F(RoachTest, DroppedRoachLandsIntoItsLongIdleOrWaitAndOneMadeOnTheFloorWaits) {
  heroOne(100, 100);
  for (char bite : {1, 0}) {
    startCard({{82, 1082}});
    Roach* r = new Roach(300, 100, 400, 1, 1, 1, bite);
    EXPECT_EQ(r->CurState, 8);
    int ticks = 0;
    while (r->CurState == 8 && ticks < 200) {
      ASSERT_TRUE(tick(r));
      ++ticks;
    }
    EXPECT_EQ(r->Z, kFloor);
    EXPECT_EQ(r->CurState, bite ? 13 : 7);
    ASSERT_TRUE(tick(r));
    EXPECT_EQ(lastSound(), bite ? 1082 : 0);
    delete r;
    stopCard();
  }
  Roach* r = standing(300, 100);
  EXPECT_EQ(r->CurState, 7);
  EXPECT_EQ(r->Z, kFloor);
  delete r;
}

TEST_F(RoachTest, DroppedOutOfTheViewIsLostWithoutADrop) {
  heroOne(100, 100);
  Roach* r = new Roach(780, 100, 250, 1, 1, 3, 0);  // over ground below the world
  for (int i = 0; i < 300 && r != nullptr; ++i) tick(r);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(EnemyInfo[3].alive, 0);
  EXPECT_EQ(EnemyInfo[3].beaten, 0);
}

TEST_F(RoachTest, BiteLandsInItsWindowAndAgainAfterItsPauseAndALightHitBringsABiteBack) {
  auto& hero = heroOne(300, 100);
  Roach* r = standing(280, 100);
  r->CurState = 30;
  std::set<int> hitAt;
  for (int i = 0; i == 0 || (i < 400 && r->CurState == 9); ++i) {
    const size_t before = hero.blows.size();
    const int act = r->ActCount;
    ASSERT_TRUE(tick(r));
    if (hero.blows.size() > before) {
      hitAt.insert(act);
      EXPECT_EQ(hero.blows.back(), (fakes::EnemyDouble::Blow{8, 0, 13}));
    }
  }
  // No one-hit guard: every tick of the window bites, each after the pause of the last.
  EXPECT_EQ(hitAt, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(r->CurState, 13);
  // A light blow clears the landed bite: the roach bites back on tick 5 of its flinch.
  r->setAttacked(3, 1, 0);
  EXPECT_EQ(r->AttackHit, 0);
  hero.blows.clear();
  ASSERT_TRUE(tick(r));
  ASSERT_EQ(r->CurState, 50);
  int biteBackAt = -1;
  for (int i = 0; i < 12 && biteBackAt < 0; ++i) {
    const int cc = r->StateTime;
    ASSERT_TRUE(tick(r));
    if (!hero.blows.empty()) biteBackAt = cc;
  }
  EXPECT_EQ(biteBackAt, 5);
  delete r;
}

TEST_F(RoachTest, TheStrikeLandsOnlyOnTicks15To22AndEndsInTheLongIdleAfterAHit) {
  auto& hero = heroOne(300, 100);
  for (bool inFront : {true, false}) {
    SCOPED_TRACE(inFront);
    hero.X = inFront ? 300 : 600;
    hero.blows.clear();
    Roach* r = standing(280, 100);
    r->CurState = 14;
    std::set<int> hitAt;
    for (int i = 0; i < 400 && r->CurState == 14; ++i) {
      const size_t before = hero.blows.size();
      const int act = r->ActCount;
      ASSERT_TRUE(tick(r));
      if (hero.blows.size() > before) {
        hitAt.insert(act);
        EXPECT_EQ(hero.blows.back(), (fakes::EnemyDouble::Blow{4, 0, 13}));
      }
    }
    EXPECT_EQ(hitAt, inFront ? (std::set<int>{15, 16, 17, 18, 19, 20, 21, 22}) : std::set<int>{});
    EXPECT_EQ(r->CurState, inFront ? 13 : 7);
    EXPECT_EQ(r->ActCount, 0);
    delete r;
  }
}

TEST_F(RoachTest, AHeadButtBeatsItAtTick9AndAHoldEndsAfter200TicksLettingTheHeroGo) {
  auto& hero = heroOne(300, 100);
  for (int hp : {0, 20}) {
    SCOPED_TRACE(hp);
    hero.CurState = 40;
    Roach* r = standing(280, 100, 2);
    r->HP = hp;
    r->CurState = 72;
    r->Attribute = 0;
    ASSERT_TRUE(tick(r, 10));
    EXPECT_EQ(r->CurState, hp == 0 ? 52 : 72);
    EXPECT_EQ(hero.CurState, hp == 0 ? 1 : 40);
    if (hp == 0) {
      delete r;
      continue;
    }
    EXPECT_TRUE(tick(r, 12));
    ASSERT_EQ(r->CurState, 80);
    EXPECT_EQ(r->Attribute & 1, 1);
    // Held: it faces the hero and stays 20 pixels in front of it.
    hero.Flip = 0;
    hero.NextState = 0;
    int held = 0;
    while (r->CurState == 80 && held < 300) {
      if (held == 100) hero.X = 340;
      ASSERT_TRUE(tick(r));
      ++held;
      if (r->CurState == 80) {
        EXPECT_EQ(r->Flip, 1);
        EXPECT_EQ(r->X, hero.X + 20);
      }
    }
    EXPECT_EQ(held, 201);
    EXPECT_EQ(r->CurState, 7);
    EXPECT_EQ(hero.NextState, 1);
    delete r;
  }
}

TEST_F(RoachTest, AfterATreadABlowOrThunderItWaitsOrIdlesByItsSpeedAndFallsOffAnEdge) {
  heroOne(900, 100);
  struct Case {
    char state, speedClass, flip;
    int x;
    char next;
  };
  // Its frames carry it 2 pixels a tick: backwards from x 390 it stays on its floor, forwards
  // from 340 it reaches the 60-pixel drop at 400.
  const Case cases[] = {
      {73, 2, 1, 390, 12}, {74, 1, 1, 390, 7}, {75, 3, 1, 390, 7}, {74, 2, 0, 340, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.state) << " speed class " << int(c.speedClass));
    Roach* r = standing(c.x, 100, 1, c.speedClass);
    r->CurState = c.state;
    r->Flip = c.flip;
    r->AttackHit = 1;
    r->ActCount = 9;
    int ticks = 0;
    while (r->CurState == c.state && ticks < 200) {
      ASSERT_TRUE(tick(r));
      ++ticks;
    }
    EXPECT_EQ(r->CurState, c.next);
    if (c.next == 8) {
      EXPECT_EQ(r->ReturnState, c.state);
      EXPECT_GE(r->X + r->FootHalfWidth, 400);
    } else {
      EXPECT_EQ(ticks, 62);
      EXPECT_EQ(r->Attribute & 1, 1);
      EXPECT_EQ(r->ActCount, 0);
      EXPECT_EQ(r->AttackHit, 0);
      EXPECT_EQ(r->Z, kFloor);
    }
    delete r;
  }
}

TEST_F(RoachTest, DiesOnlyOnTheLandedTickOfItsKnockDownsAndThrows) {
  heroOne(100, 100);
  struct Case {
    char state;
    int deathTick;
  };
  for (const Case& c : {Case{52, 50}, Case{70, 36}, Case{71, 40}, Case{79, 58}}) {
    SCOPED_TRACE(int(c.state));
    Roach* r = standing(300, 100, 4);
    r->HP = 0;
    r->CurState = c.state;
    int deadFrom = -1;
    for (int i = 0; i < 200 && r->CurState != 81; ++i) {
      const int cc = r->StateTime;
      ASSERT_TRUE(tick(r));
      if (r->CurState == 81) deadFrom = cc;
    }
    EXPECT_EQ(deadFrom, c.deathTick);
    while (r != nullptr) tick(r);
    EXPECT_EQ(EnemyInfo[4].beaten, 1);
    EXPECT_EQ(EnemyInfo[4].alive, 0);
    fakes::resetWorld();
  }
  for (char s : {10, 50, 73, 74, 75}) {
    Roach* r = standing(300, 100);
    r->HP = 0;
    r->CurState = s;
    ASSERT_TRUE(tick(r));
    EXPECT_EQ(r->CurState, 52) << int(s);
    delete r;
  }
}

TEST_F(RoachTest, AKnockedBodyKnocksAnotherAwayWithASparkAndABlowKeepsTheWalksStep) {
  heroOne(100, 100);
  Roach* flying = standing(300, 100, 1);
  auto* other = standing(305, 100, 2);
  EnemyList.addActor(other);
  EnemyList.addActor(flying);
  flying->CurState = 52;
  flying->Z = kFloor + 10;  // its feet at the other's middle
  ASSERT_EQ(scanThrown(*flying, ThrownSpark::AtBody), 1);
  EXPECT_EQ(other->NextState, 74);
  int sparks = 0;
  for (Effectactor* e = EffectList.head; e != nullptr; e = e->next) sparks += dynamic_cast<EffectItemPang*>(e) != nullptr;
  EXPECT_EQ(sparks, 1);
  // A blow taken during the walk's tick: the step of that tick is still made.
  other->CurState = 1;
  other->DirX = -1;
  other->NextState = 50;
  const int x = other->X;
  other->process();
  EXPECT_EQ(other->CurState, 50);
  EXPECT_EQ(other->X, x - 1);
}

TEST_F(RoachTest, EveryReactionPlaysItsSoundAndUnknownKindsOnlyCostHP) {
  startCard({{83, 1083}});
  struct Case {
    unsigned char damage, kind;
    char facing, state;
    int hitStop;
  };
  // The roach faces right (Flip 0): facing 0 comes from behind.
  const Case cases[] = {{6, 0, 1, 50, 0},  {6, 0, 0, 51, 0},  {7, 43, 1, 52, 10}, {2, 48, 0, 53, 8},
                        {2, 77, 1, 52, 8}, {2, 50, 1, 50, 4}, {2, 78, 1, 10, 0},  {2, 78, 0, 11, 0},
                        {2, 79, 0, 79, 10}, {2, 74, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << " kind " << int(c.kind));
    stopCard();
    startCard({{83, 1083}});
    Roach* r = standing(300, 100);
    r->Flip = 0;
    r->AttackHit = 1;
    EXPECT_EQ(r->setAttacked(static_cast<char>(c.damage), c.facing, static_cast<char>(c.kind)), c.damage);
    EXPECT_EQ(r->NextState, c.state);
    EXPECT_EQ(r->HitStop, c.hitStop);
    EXPECT_EQ(r->HP, 60 - c.damage);
    EXPECT_EQ(r->AttackHit, 0);
    EXPECT_EQ(lastSound(), c.state != 0 ? 1083 : 0);
    delete r;
  }
}

}  // namespace

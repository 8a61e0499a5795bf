// The lurker: when it emerges, what it does once risen, its pounce and strike, the stun, the
// scripts' switch and its hero leaving play.
#include "enemies/gcpu/gcpu.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "heroes/player.h"
#include "tests/enemies/drifters/lurker_fixture.h"

namespace {

using enemytest::kFloor;
using enemytest::LurkerTest;

constexpr char E_LURK = 0, E_RISE = 1, E_POUNCE = 2, E_CHARGE = 3, E_STRIKE = 4, E_SINK = 5, E_THUNDERED = 75;

class GcpuTest : public LurkerTest {
 protected:
  // Takes the caller's pointer by reference. False means the lurker left play on that tick, so a
  // test that expects false must not delete it afterwards.
  static bool run(Gcpu*& g, int n = 1) { return tick(g, n); }
};

TEST_F(GcpuTest, ItEmergesBehindAGroundedHeroOnAPositiveMultipleOfItsInterval) {
  auto& hero = heroOne(300, 104);
  struct Case {
    char active, inAir, flip;
    int start;
    int emerges;  // tick of the rise, 0 never in 250 ticks
  };
  // The clock is tested before it is raised, so tick t sees start + t - 1. From 95, tick 6 sees
  // 100 and it rises; from 0, tick 1 sees 0, which does not count, and tick 101 is the first to
  // see 100.
  const Case cases[] = {
      {1, 0, 0, 95, 6}, {1, 0, 1, 95, 6}, {1, 0, 0, 0, 101}, {0, 0, 0, 95, 0}, {1, 1, 0, 95, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "active " << int(c.active) << " air " << int(c.inAir) << " flip "
                                    << int(c.flip) << " start " << c.start);
    hero.InAir = c.inAir;
    hero.Flip = c.flip;
    auto* g = new Gcpu(&hero, 1, 100, c.start, 0);
    g->Active = c.active;
    int rose = 0;
    // From 95, 250 ticks pass both 100 and 200, so the inactive and airborne cases let two chances
    // go by.
    for (int t = 1; t <= 250 && rose == 0; ++t) {
      ASSERT_TRUE(run(g));
      if (g->CurState == E_RISE) rose = t;
    }
    EXPECT_EQ(rose, c.emerges);
    if (rose != 0) {
      // Behind is 30 pixels against the hero's facing: 300 - 30 with Flip 0, 300 + 30 with Flip 1.
      EXPECT_EQ(g->X, c.flip ? 330 : 270);
    } else {
      EXPECT_EQ(g->Attribute, 4);
      EXPECT_EQ(g->X, 300);
    }
    delete g;
  }
}

TEST_F(GcpuTest, OnceRisenItSinksChargesOrPouncesByWhereTheHeroIs) {
  auto& hero = heroOne(300, 104);
  struct Case {
    int dx, dy, dz;
    char state, flip;
  };
  // Each limit is tried on both sides. More than 30 in depth, or a height above 50 or below -20,
  // sinks it; otherwise more than 90 across charges, and the limits themselves still pounce. The
  // flip column is checked for charges only.
  const Case cases[] = {
      {0, -31, 0, E_SINK, 0}, {0, 31, 0, E_SINK, 0},     {0, 0, 51, E_SINK, 0},     {0, 0, -21, E_SINK, 0},
      {-91, 0, 0, E_CHARGE, 1}, {91, 0, 0, E_CHARGE, 0}, {90, 30, 50, E_POUNCE, 0}, {-90, -30, -20, E_POUNCE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz);
    hero.X = 300;
    hero.Y = 104;
    hero.Z = kFloor;
    // Built already rising, while the hero is at its base spot; moving the hero only afterwards
    // makes the case's offsets the distances the lurker measures.
    auto* g = new Gcpu(&hero, 1, 100, 10, 1);
    hero.X += c.dx;
    hero.Y += c.dy;
    hero.Z += c.dz;
    // The rise lasts 59 ticks whatever the hero does, and the choice falls on the 60th.
    ASSERT_TRUE(run(g, 59));
    EXPECT_EQ(g->CurState, E_RISE);
    ASSERT_TRUE(run(g));
    EXPECT_EQ(g->CurState, c.state);
    if (c.state == E_CHARGE) {
      EXPECT_EQ(g->Flip, c.flip);
    }
    // Given up, its clock stands 2 short of the interval (counted once since).
    if (c.state == E_SINK) {
      EXPECT_EQ(g->StateCount, 99);
    }
    delete g;
  }
}

TEST_F(GcpuTest, ThePounceStrikesOnceOnTheWayDownAndRestartsTheClock) {
  auto& hero = heroOne(300, 104);
  auto* g = new Gcpu(&hero, 1, 100, 10, 1);
  ASSERT_TRUE(run(g, 60));
  ASSERT_EQ(g->CurState, E_POUNCE);
  hero.X = g->X + enemytest::kHotDx - 4;  // under the hot spot
  int hitAt = -1, hitStop = 0;
  while (g->CurState == E_POUNCE) {
    // Read before the tick, since the tick itself may advance StateTime or leave the pounce.
    const int c = g->StateTime;
    ASSERT_TRUE(run(g));
    if (hitAt < 0 && !hero.blows.empty()) {
      hitAt = c;
      hitStop = g->HitStop;
    }
  }
  EXPECT_EQ(hero.blows, (std::vector<fakes::EnemyDouble::Blow>{{8, 0, 0}}));
  EXPECT_GE(hitAt, 18);  // the first step down
  EXPECT_EQ(hitStop, 4);
  EXPECT_EQ(hero.EnergyLossFlag, 1);
  EXPECT_EQ(g->CurState, E_LURK);
  EXPECT_EQ(g->StateCount, 2);  // restarted at 1, then counted
  delete g;
}

TEST_F(GcpuTest, TheChargeEndsInAStrikeThatHitsOnlyOnItsSixthToFourteenthTick) {
  auto& hero = heroOne(300, 104);
  ViewX = 0;
  // StateTime counts from 0, so the sixth to fourteenth ticks are 5 to 13: both ends, the tick
  // after and the very first are tried.
  for (int reachAt : {0, 5, 13, 14}) {
    SCOPED_TRACE(reachAt);
    hero.X = 300;
    hero.blows.clear();
    auto* g = new Gcpu(&hero, 1, 100, 10, 1);
    g->X = 100;
    g->CurState = E_CHARGE;
    g->Flip = 0;
    int struckOn = -1;
    // Walk the hero into the blow's reach on the strike's tick reachAt.
    for (int t = 0; t < 300 && g->CurState != E_LURK; ++t) {
      // The hero is in reach for this one tick and far off on the strike's others until hit, so a
      // blow can only come from the tick under test.
      if (g->CurState == E_STRIKE && g->StateTime == reachAt && g->HitStop == 0)
        hero.X = g->X + enemytest::kHotDx - 4 + kStrikeStep;
      else if (g->CurState == E_STRIKE && struckOn < 0)
        hero.X = 1000;
      const int c = g->StateTime;
      const char s = g->CurState;
      ASSERT_TRUE(run(g));
      // A blow landed outside the strike gives -2, which matches no expected value and fails the
      // case.
      if (struckOn < 0 && !hero.blows.empty()) struckOn = s == E_STRIKE ? c : -2;
    }
    EXPECT_EQ(struckOn, reachAt >= 5 && reachAt <= 13 ? reachAt : -1);
    EXPECT_LE(hero.blows.size(), 1u);
    delete g;
  }
}

TEST_F(GcpuTest, ThunderStunsItUnlessHiddenTheScriptsSwitchSinksItAndItGoesWithItsHero) {
  auto& hero = heroOne(300, 104);
  auto* g = new Gcpu(&hero, 1, 100, 10, 0);
  // Hidden, it refuses thunder and plain blows alike: both return 0 and the state stays.
  EXPECT_EQ(g->setThunderAttacked(20), 0);
  EXPECT_EQ(g->setAttacked(50, 0, 0), 0);
  EXPECT_EQ(g->CurState, E_LURK);
  g->CurState = E_CHARGE;
  EXPECT_EQ(g->setThunderAttacked(20), 1);
  g->Active = 1;
  int stunned = 0;
  while (g->CurState == E_THUNDERED) {
    ASSERT_TRUE(run(g));
    ++stunned;
  }
  EXPECT_EQ(stunned, 70);  // 69 ticks of sparks, then back under the hero
  EXPECT_EQ(g->CurState, E_LURK);
  EXPECT_EQ(g->StateCount, 2);
  g->CurState = E_CHARGE;
  g->Active = 0;
  ASSERT_TRUE(run(g));
  EXPECT_EQ(g->CurState, E_SINK);
  // With no hero live the next tick removes the lurker, hence no delete.
  CPUIsLive = 0;
  EXPECT_FALSE(run(g));
  // Bound to a hero 2 that is not there, with no interval: removed, never divided by zero.
  auto* lone = new Gcpu(nullptr, 2, 0, 0, 1);
  EXPECT_EQ(lone->Interval, 1);
  EXPECT_FALSE(run(lone));
}

}  // namespace

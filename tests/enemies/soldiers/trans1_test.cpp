// The brawler: its three constructor tables, the walk to its punching point and the turns, the
// rush and the ram, its answer to every hit kind, a light blow's death, and its respawner.
#include "enemies/soldiers/trans1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "tests/enemies/soldiers/soldiers_fixture.h"
#include "tests/fixtures/art/effect_art.h"

namespace {

using soldiertest::SoldiersTest;

// Checks the brawler from its constructor values to its death and return. Most tests take one from
// brawler(), which stands on the floor ready to decide, then overwrite the state, count or facing
// they need and step it with tick(). Timing is read by sampling a counter before the tick or the
// state after it, and that choice decides the expected numbers. Blows go in through setAttacked(),
// which leaves a pending state that the next tick makes current. A brawler that ends its life is
// removed by tick(), so those tests have no delete.
class Trans1Test : public SoldiersTest {
 protected:
  // A brawler standing on the floor, thinking.
  Trans1* brawler(int x, int y = 100, char variant = 0, char aggression = 0, char speedClass = 1, int slot = 1) {
    // Aggression and speed class go before the slot, the variant after it. The default slot 1
    // matters: with slot 0 the brawler gets a respawner of its own, which the respawner test
    // relies on.
    auto* t = new Trans1(x, y, 0, 300, aggression, speedClass, 40, 0, slot, variant, 0, 0);
    // The constructor leaves it in state 33; writing 30 and clearing InAir skips that phase, so a
    // test starts with a decision.
    t->CurState = 30;
    t->ActCount = 1;
    t->InAir = 0;
    return t;
  }
  int lastSound() { return playing(Channel); }
};

TEST_F(Trans1Test, VariantAggressionAndSpeedClassChooseItsValues) {
  struct Case {
    char variant, aggression, speedClass;
    int hp, gems, light, heavy, punch, dash;
    int period, range;
    int speedX, speedY, patience;
  };
  // Variant picks health, gems, limits and powers, aggression the dash period and range, speed
  // class the two speeds. The last two rows go past the tables: variant 5 gets the values of 2,
  // aggression 9 the period and range of 3 (64, 100), and speed class 7 the speeds of class 0 (90,
  // 32).
  const Case cases[] = {
      {0, 0, 0, 40, 2, 3, 5, 4, 7, 256, 220, 90, 32, 0},     {1, 1, 1, 90, 4, 7, 10, 5, 9, 128, 170, 128, 64, 100},
      {2, 2, 2, 64, 3, 4, 7, 4, 8, 96, 130, 160, 96, 200},   {5, 3, 3, 64, 3, 4, 7, 4, 8, 64, 100, 192, 128, 250},
      {1, 9, 7, 90, 4, 7, 10, 5, 9, 64, 100, 90, 32, 0},
  };
  heroOne(0, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.variant) << "/" << int(c.aggression) << "/" << int(c.speedClass));
    Trans1 t(300, 100, 0, 300, c.aggression, c.speedClass, 40, 0, 1, c.variant, 0, 0);
    EXPECT_EQ(t.HP, c.hp);
    EXPECT_EQ(t.Gems, c.gems);
    EXPECT_EQ(t.LightLimit, c.light);
    EXPECT_EQ(t.HeavyLimit, c.heavy);
    EXPECT_EQ(t.PunchPower, c.punch);
    EXPECT_EQ(t.DashPower, c.dash);
    EXPECT_EQ(t.DashPeriod, c.period);
    EXPECT_EQ(t.DashRange, c.range);
    EXPECT_EQ(t.WalkSpeedX, c.speedX);
    EXPECT_EQ(t.WalkSpeedY, c.speedY);
    EXPECT_EQ(t.WalkPatience, c.patience);
    EXPECT_EQ(t.StateCount, 400);
    EXPECT_EQ(t.CurState, 33);
    EXPECT_EQ(t.Flip, 1);
  }
}

TEST_F(Trans1Test, ItWalksToFortyPixelsInFrontOfItsTargetAndPunches) {
  auto& hero = heroOne(300, 104);
  // Speed class 3 moves 192/256 of a pixel a tick in x, so the 20 pixels from 360 to the punching
  // point at 340 take about 27 ticks, well within the limit of 200.
  Trans1* t = brawler(360, 100, 0, 0, 3);
  t->Flip = 1;
  t->StateCount = 1;  // no rush
  int ticks = 0;
  while (t->CurState == 30 && ticks < 200) {
    ASSERT_TRUE(tick(t));
    ++ticks;
  }
  EXPECT_EQ(t->CurState, 4);
  EXPECT_EQ(t->X, hero.X + 40);
  EXPECT_EQ(t->Y, hero.Y);
  delete t;
}

// Blocked ahead it steps aside; blocked on that side too, it tries the other side.
TEST_F(Trans1Test, BlockedAheadItStepsAsideAndThenTriesTheOtherSide) {
  // Tile rows are 8 pixels deep, so this wall begins at row 14 * 8 = 112. Starting from row 100,
  // the brawler has a few pixels to the front before it is blocked there as well.
  loadFloor({{680, 800, 14, enemytest::kMapRows, 360}});
  heroOne(600, 100);
  Trans1* t = brawler(700, 100, 0, 0, 3);
  t->Flip = 1;
  t->StateCount = 1;  // no rush
  int deepest = t->Y;
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(tick(t));
    ASSERT_EQ(t->CurState, 30);
    // The last position alone could not show that it went to the front first, so the largest Y is
    // kept and compared with the final one.
    deepest = std::max(deepest, t->Y);
  }
  EXPECT_EQ(t->X, 690) << "held at the wall";
  EXPECT_GT(deepest, 100) << "first aside to the front";
  EXPECT_LT(t->Y, deepest) << "then, blocked there too, to the back";
  EXPECT_EQ(t->SideStep, -1);
  delete t;
}

TEST_F(Trans1Test, FacingAwayItTurnsThroughTheFrontOrTheBackByTheTargetsRow) {
  auto& hero = heroOne(0, 0);
  for (int dy : {-10, 10}) {
    SCOPED_TRACE(dy);
    Trans1* t = brawler(300);
    hero.X = 200;
    hero.Y = 100 + dy;
    // The target is on the left and Flip 0 faces right, so it has to turn before it can walk or
    // punch.
    t->Flip = 0;
    t->StateCount = 1;
    ASSERT_TRUE(tick(t));
    EXPECT_EQ(t->CurState, dy < 0 ? 3 : 2);
    int flippedAt = -1;
    for (int i = 0; i < 60 && t->CurState != 30; ++i) {
      const char flip = t->Flip;
      ASSERT_TRUE(tick(t));
      // Flip is sampled before the tick, so index 27 means the 28th tick of the turn is the one
      // that changes the facing; the turn then runs on until state 30.
      if (flip != t->Flip) flippedAt = i;
    }
    EXPECT_EQ(flippedAt, 27);
    EXPECT_EQ(t->Flip, 1);
    EXPECT_EQ(t->CurState, 30);
    delete t;
  }
}

TEST_F(Trans1Test, ItRushesOnlyOnItsPeriodAtAFarTargetOnItsLane) {
  struct Case {
    int stateCount, heroDx, heroDy;
    bool rushes;
  };
  // Aggression 3: period 64, range 100.
  const Case cases[] = {{64, -150, 0, true}, {65, -150, 0, false}, {128, -150, 29, true},
                        {64, -150, 30, false}, {64, -100, 0, false}};
  auto& hero = heroOne(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stateCount << " " << c.heroDx << " " << c.heroDy);
    Trans1* t = brawler(350, 100, 0, 3);
    hero.X = 350 + c.heroDx;
    hero.Y = 100 + c.heroDy;
    t->Flip = 1;
    t->StateCount = c.stateCount;
    ASSERT_TRUE(tick(t));
    // The limits are exclusive: a gap of 29 rows still rushes and 30 does not, and a target
    // exactly at the range of 100 is too near. Count 128 rushes as the second multiple of 64.
    EXPECT_EQ(t->CurState == 6, c.rushes);
    delete t;
  }
  // Out of its lane the rush breaks off.
  Trans1* t = brawler(350, 100, 0, 3);
  // State 6 is entered by hand here, so its lane is set by hand too. With the bottom at 110, the
  // hero's later move to row 111 is the smallest step out of it.
  t->DashTop = 90;
  t->DashBottom = 110;
  hero.X = 200;
  hero.Y = 100;
  t->CurState = 6;
  ASSERT_TRUE(tick(t));
  EXPECT_EQ(t->CurState, 6);
  // The rush covers seven walking steps a tick. At speed class 1 that is 7 * 128 = 896, or 3.5
  // pixels, to the left because Flip is 1.
  EXPECT_EQ(t->FixedX, 350 * 256 - 7 * t->WalkSpeedX);
  hero.Y = 111;
  ASSERT_TRUE(tick(t));
  EXPECT_EQ(t->CurState, 30);
  delete t;
}

TEST_F(Trans1Test, TheRamCannotBeHitForTwentyOneTicksAndLandsOnceWithItsPower) {
  auto& hero = heroOne(330, 100);
  hero.Z = enemytest::kFloor;
  Trans1* t = brawler(300, 100, 1);
  t->Flip = 0;
  t->CurState = 7;
  t->ActCount = 0;
  std::set<int> unhittable;  // by the ram's own tick
  for (int i = 0; i < 60 && t->CurState == 7; ++i) {
    // Read before the tick, which advances ActCount; reading it afterwards would shift the
    // recorded range by one.
    const int ramTick = t->ActCount;
    ASSERT_TRUE(tick(t));
    if ((t->Attribute & 1) == 0) unhittable.insert(ramTick);
    // Moving the hero along offers the ram a target on tick after tick, so a single recorded blow
    // proves that it does not strike twice.
    hero.X = t->X + 5;  // keep the hero against its body
  }
  ASSERT_EQ(hero.blows.size(), 1u);
  EXPECT_EQ(hero.blows[0].power, 9);
  EXPECT_EQ(hero.EnergyLossFlag, 1);
  // Twenty-one different ticks with 0 as the smallest and 20 as the largest leave no room for a
  // gap, so the protection is one unbroken stretch from the start.
  EXPECT_EQ(unhittable.size(), 21u);
  EXPECT_EQ(*unhittable.begin(), 0);
  EXPECT_EQ(*unhittable.rbegin(), 20);
  EXPECT_EQ(t->CurState, 30);
  delete t;
}

TEST_F(Trans1Test, EachHitKindGivesItsPendingStateSoundAndFreeze) {
  heroOne(0, 100);
  struct Case {
    unsigned char damage, kind;
    bool behind;
    char pending;
    int sample, hitStop;
  };
  // Variant 0: light below 3, medium below 5. HitStop starts at 99 to show "unchanged".
  const Case cases[] = {
      {2, 0, false, 50, 1004, 4},   {2, 43, true, 51, 1004, 4},   {4, 11, false, 52, 1006, 12},
      {5, 13, true, 55, 1006, 8},   {1, 48, false, 54, 1006, 8},  {1, 50, true, 51, 1004, 4},
      {1, 76, true, 55, 1004, 8},   {1, 77, false, 54, 1004, 8},  {1, 78, false, 50, 1004, 99},
      {1, 79, true, 79, 1006, 12},  {1, 44, false, 0, 0, 99},     {1, 60, false, 0, 0, 99},
      {1, 80, false, 0, 0, 99},
  };
  // With kinds 0, 11 and 13 the damage decides: 2 is light, 4 medium, 5 heavy. Kinds such as 48,
  // 77 and 79 choose a harder reaction even at damage 1. Kinds 44, 60 and 80 give no state, sound
  // or freeze, yet still take their health.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << " kind " << int(c.kind));
    Trans1* t = brawler(300);
    t->HitStop = 99;
    // Silences the card first, or the sample of the previous case could be taken for this one's;
    // the quiet kinds expect 0.
    stopCard();
    startCard({{4, 1004}, {6, 1006}});
    // The second argument is the facing of the blow: the same as the brawler's means it was struck
    // from behind, the opposite means from the front.
    EXPECT_EQ(t->setAttacked(static_cast<char>(c.damage), c.behind ? t->Flip : static_cast<char>(1 - t->Flip),
                             static_cast<char>(c.kind)),
              static_cast<char>(c.damage));
    EXPECT_EQ(t->NextState, c.pending);
    EXPECT_EQ(lastSound(), c.sample);
    EXPECT_EQ(t->HitStop, c.hitStop);
    EXPECT_EQ(t->HP, 40 - c.damage);
    EXPECT_EQ(t->Flip, 1);  // the launch from behind does not turn it
    delete t;
  }
}

TEST_F(Trans1Test, ALightBlowThatEmptiesItKnocksItDownAndItDiesAtTick42OfItsStandUp) {
  heroOne(0, 100);
  Trans1* t = brawler(300, 100, 0, 0, 1, 6);
  t->HP = 2;
  t->setAttacked(2, 0, 0);
  ASSERT_TRUE(tick(t));
  EXPECT_EQ(t->CurState, 50);
  // Ends the freeze of the blow at once, so the next tick can act on the empty health and turn 50
  // into the knock-down 54.
  t->HitStop = 0;
  ASSERT_TRUE(tick(t));
  EXPECT_EQ(t->CurState, 54);
  int standUpTicks = 0;
  bool alive = true;
  for (int i = 0; i < 300 && alive; ++i) {
    alive = tick(t);
    // The state is read after the tick, so the tick that enters 8 is counted and the one that
    // leaves it for 81 is not.
    if (alive && t->CurState == 8) ++standUpTicks;
    if (alive && t->CurState == 81) break;
  }
  ASSERT_TRUE(alive);
  EXPECT_EQ(t->CurState, 81);
  EXPECT_EQ(standUpTicks, 43);
  for (int i = 0; i < 40 && alive; ++i) alive = tick(t);
  EXPECT_FALSE(alive);
  EXPECT_EQ(EnemyInfo[6].alive, 0);
  EXPECT_EQ(EnemyInfo[6].beaten, 1);
  EXPECT_NE(EffectList.head, nullptr);
}

TEST_F(Trans1Test, SteppedOnOrLaunchedItGetsUpByItsOwnTimeOrGoesDown) {
  heroOne(0, 100);
  // "above" is the height over the floor at the start, "phases" the states passed through with the
  // ticks spent in each, and "end" the state at which the run stops; 0 stands for a brawler that
  // is gone.
  struct Case {
    const char* what;
    char start, aggression;
    int above, hp;
    std::vector<Phase> phases;
    char end;
  };
  // The stepped-on one gets up after 37 ticks; the fiercest then tries a punch with odds 1 in 4 a
  // tick. The launched one lands at once or drops from its tick 24 and lies until tick 111.
  const Case cases[] = {
      {"stepped on", 73, 0, 0, 50, {{73, 38}}, 30},
      {"stepped on, fierce", 73, 1, 0, 50, {{73, 37 + 3}}, 4},
      {"stepped on, beaten", 73, 0, 0, 0, {{73, 1}}, 54},
      {"launched", 79, 0, 0, 50, {{79, 88}}, 1},
      {"launched high", 79, 0, 200, 50, {{79, 25}, {11, 24}, {79, 88}}, 1},
      {"launched, beaten", 79, 0, 0, 0, {{79, 2}, {81, 32}, {0, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Trans1* t = brawler(300, 100, 0, c.aggression);
    t->CurState = c.start;
    t->Z = enemytest::kFloor + c.above;
    t->HP = c.hp;
    // The third try of the punch is the first whose draw is a multiple of 4.
    seedWhere(3, [](const std::vector<int>& d) { return (d[0] & 3) != 0 && (d[1] & 3) != 0 && (d[2] & 3) == 0; });
    // Ticks 24 to 111 with both ends counted make the 88 of a launched one. From 200 pixels up it
    // first spends ticks 0 to 24, which is 25, then falls in 11 and comes back to 79 for the same
    // 88.
    EXPECT_EQ(phasesUntil(t, c.end), c.phases);
    // The beaten, launched one has been removed during the run, so there is nothing left to check
    // or delete.
    if (t == nullptr) continue;
    EXPECT_EQ(t->Attribute, 1);
    EXPECT_EQ(t->Z, enemytest::kFloor);
    if (c.end == 1) { EXPECT_EQ(t->OldState, 30); }
    delete t;
  }
}

TEST_F(Trans1Test, ItsRespawnerBringsBackTheSameVariantOrRegistersTheStoredSlot) {
  heroOne(0, 100);
  {
    Trans1* t = brawler(300, 100, 1, 2, 3, 0);
    t->CurState = 81;
    // Places it on the last tick of state 81. The brawler ends there and, having no slot, hands
    // its respawner to ControlList.
    t->ActCount = 31;
    EXPECT_FALSE(tick(t));
    ASSERT_NE(ControlList.head, nullptr);
    runsUntilBuilt(15100);
    auto* back = dynamic_cast<Trans1*>(EnemyList.head);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Variant, 1);
    EXPECT_EQ(back->HP, 90);
    EXPECT_EQ(back->CurState, 33);
    // 192 belongs to speed class 3 and the 96 below to aggression 2, so both arguments survived
    // the trip through the respawner along with the variant.
    EXPECT_EQ(back->WalkSpeedX, 192);
    EXPECT_EQ(back->DashPeriod, 96);
    EXPECT_NE(back->Respawner, nullptr);
  }
  fakes::resetWorld();
  heroOne(0, 100);
  ControlList.addControl(new ControlTrans1(300, 100, 0, 300, 1, 2, 40, 0, 50, 14975, 0));
  // The stored count 14975 plus 27 runs reaches 15002.
  EXPECT_EQ(runsUntilBuilt(100), 27);
  auto* t = dynamic_cast<Trans1*>(EnemyList.head);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(EnemyInfo[50].actor, t);
  EXPECT_EQ(t->Respawner, nullptr);
  EXPECT_EQ(t->CurState, 33);
}

TEST_F(Trans1Test, ItsShadowIsOneSizeAtEveryHeightAndSitsByTheFacing) {
  heroOne(0, 100);
  for (int height : {0, 60, 200}) {
    for (char flip : {char(1), char(0)}) {
      for (int count : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "height " << height << " flip " << int(flip) << " count " << count);
        clearScreen();
        Trans1* t = brawler(100);
        t->Flip = flip;
        t->StateCount = count;
        t->Z = enemytest::kFloor + height;
        t->CurFrame = 5000;  // no body: only the shadow
        t->show();
        // The expected y does not contain the height, so the shadow has to stay on the floor.
        // Facing moves it sideways, 17 or 13 pixels left of x, and the parity of the count
        // switches between marks 247 and 248.
        EXPECT_TRUE(spriteAt(100 - (flip == 1 ? 17 : 13), 100 - enemytest::kFloor - 3 + enemytest::kBaseHeight,
                             fixtures::effect_mark(247 + count)));
        delete t;
      }
    }
  }
}

TEST_F(Trans1Test, DuringHitStopItsBodyShakesToTheSideByFacingAndParity) {
  heroOne(0, 100);
  // A new brawler is built on each call, so no count or freeze is carried from one check to the
  // next.
  expectShakeByFacing(
      [this] {
        Trans1* t = brawler(100);
        t->CurFrame = 10;
        return t;
      },
      3);
}

TEST_F(Trans1Test, AThrownBrawlerStrikesOthersWithASparkAndHoldsItsFlight) {
  heroOne(0, 100);
  auto* other = new fakes::EnemyDouble(330, 100, enemytest::kFloor - 10);
  // The list owns the double from here on, which is why only the thrown brawler is deleted at the
  // end.
  EnemyList.addActor(other);
  Trans1* t = brawler(330);
  t->CurState = 70;
  t->StateTime = 3;
  ASSERT_TRUE(tick(t));
  EXPECT_EQ(other->NextState, 74);
  // The strike sets the pause to 2 while StateTime goes from 3 to 4; the second tick takes the
  // pause to 1 and leaves the 4 alone.
  EXPECT_EQ(t->AttackPause, 2);
  EXPECT_NE(EffectList.head, nullptr);
  ASSERT_TRUE(tick(t));
  EXPECT_EQ(t->StateTime, 4);  // the flight holds while the pause runs
  EXPECT_EQ(t->AttackPause, 1);
  delete t;
}

TEST_F(Trans1Test, ADormantOneIdlesUntilItIsHit) {
  heroOne(0, 100);
  Trans1 t(300, 100, 0, 300, 0, 1, 40, 0, 1, 0, 1, 0);
  EXPECT_EQ(t.CurState, 13);
  EXPECT_EQ(t.Flip, 0);
  // This brawler is a local object, so process() is called directly; tick() works on a pointer
  // that it may clear when the actor ends.
  for (int i = 0; i < 600; ++i) ASSERT_EQ(t.process(), 1);
  EXPECT_EQ(t.CurState, 13);
  // The idle picture changes on every second tick and repeats after 217 frames: 599 / 2 = 299, 299
  // % 217 = 82, so frame 812.
  EXPECT_EQ(t.CurFrame, 730 + (599 / 2) % 217);
  t.setAttacked(1, 1, 0);
  t.process();
  EXPECT_EQ(t.CurState, 50);
  t.HitStop = 0;
  for (int i = 0; i < 30 && t.CurState == 50; ++i) t.process();
  // Once hit it goes on to 30 and decides like the others instead of returning to the idle state
  // 13.
  EXPECT_EQ(t.CurState, 30);
}

}  // namespace

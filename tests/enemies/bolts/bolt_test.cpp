// The bolt squad: the leader's orders and poses, the knock-down of a beaten bolt at the commit, its
// two stand-ups, the mine, the vanishing, the blows on the target only; the follower's arrival through its respawner,
// its bomb, and its leaving when idle.
#include "enemies/bolts/bolt1.h"

#include <gtest/gtest.h>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "objects/items/weapons.h"
#include "tests/enemies/bolts/bolts_fixture.h"

namespace {

// The helpers hand out raw pointers that are never put in an actor list, so each test drives its
// bolt by hand. A bolt still present at the end is deleted by the test; once tick returns false it
// must no longer be touched or deleted.
class BoltTest : public bolttest::BoltsTest {
 protected:
  Bolt1* leader(int x = 300, int slot = 12) {
    auto* b = new Bolt1(x, 100, 192, 90, 40, 3, slot);
    b->StateCount = 1;
    return b;
  }
  // The fifth argument becomes the follower's hit points. With 1 here, a single blow of damage 1
  // beats it.
  SummonBolt* follower(int x = 300, int slot = 21) { return new SummonBolt(x, 100, 192, 90, 1, 0, slot); }
};

TEST_F(BoltTest, TheLeaderCarriesOutEachOrder) {
  heroOne(900, 100);
  struct Case {
    char order;
    int ticks;
    char state;
    int frame;
  };
  // Some orders are checked after they have run out: 93 is back in state 1 after 58 ticks, 97 has
  // passed into 96 after 45, and 100 into 99 after 60. The others are still in the state they
  // asked for.
  const Case cases[] = {
      {16, 5, 16, 34},   {1, 3, 1, 30},        {93, 58, 1, 30},     {95, 70, 95, 1489},
      {96, 3, 96, 1555}, {97, 45, 96, 1555},   {98, 3, 98, 1617},   {99, 1, 99, 1695},
      {100, 60, 99, 1695},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.order));
    Bolt1* b = leader();
    b->NextState = c.order;
    // This tick commits NextState to CurState; the case's tick count starts after it.
    ASSERT_TRUE(tick(b));
    ASSERT_TRUE(tick(b, c.ticks));
    EXPECT_EQ(b->CurState, c.state);
    EXPECT_EQ(b->CurFrame, c.frame);
    delete b;
  }
}

TEST_F(BoltTest, SentToANewPostItWalksThereAndWaitsForTheHero) {
  auto& hero = heroOne(900, 100);
  Bolt1* b = leader(300);
  b->HomeX = 340;
  b->HomeY = 110;
  b->NextState = 30;
  ASSERT_TRUE(tick(b, 120));
  EXPECT_EQ(b->CurState, 1);
  EXPECT_EQ(b->X, 340);
  EXPECT_EQ(b->Y, 110);
  ASSERT_TRUE(tick(b, 100));
  EXPECT_EQ(b->CurState, 1);  // at its post it never walks on by itself
  EXPECT_EQ(b->X, 340);

  hero.X = 370;  // within 35 pixels: it strikes
  hero.Y = 110;
  // The gap is now 370 - 340 = 30 at equal depth, and one tick is enough to leave the wait.
  ASSERT_TRUE(tick(b));
  EXPECT_EQ(b->CurState, 90);
  delete b;
}

TEST_F(BoltTest, ABeatenBoltTakesOrdersBelow50ButIsKnockedDownByTheRest) {
  auto& hero = heroOne(900, 100);
  struct Case {
    char pending;
    char heroFlip, heroState;
    char state;
  };
  // With no hit points left, pending 50, 95 and 100 become 54, or 55 when the hero's Flip is 1.
  // The holds and throws 70 and 80 and the vanishing 94 pass unchanged although they are above 50,
  // and a hero in state 38 leaves 50 as it is.
  const Case cases[] = {
      {50, 0, 1, 54}, {50, 1, 1, 55}, {95, 0, 1, 54}, {100, 0, 1, 54}, {70, 0, 1, 70}, {80, 0, 1, 80},
      {94, 0, 1, 94}, {16, 0, 1, 16}, {30, 0, 1, 30}, {50, 0, 38, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.pending) << " hero state " << int(c.heroState));
    hero.Flip = c.heroFlip;
    hero.CurState = c.heroState;
    Bolt1* b = leader();
    b->HP = 0;
    b->NextState = c.pending;
    ASSERT_TRUE(tick(b));
    EXPECT_EQ(b->CurState, c.state);
    delete b;
  }
}

TEST_F(BoltTest, ItsStandUpsAndItsDazeEndInAnAttackOnAHeroInReachOrAWalkAndSinkOrFallFromAbove) {
  auto& hero = heroOne(900, 100);
  struct Case {
    char state;
    int above;     // how high above the floor it gets up
    bool inReach;  // the hero 20 pixels in front
    int ticks;     // in the stand-up
    char next;
    char old = 50;
  };
  // In the sinking case, 20 / 4 gives five sinking ticks. The fifth reaches the floor and already
  // counts towards the 106, so the total is 4 + 106 = 110. For the launch, the fifteenth odd tick
  // is number 2 * 15 - 1 = 29.
  const Case cases[] = {
      {184, 0, true, 106, 90},
      {184, 0, false, 106, 30},
      {185, 0, true, 77, 90},
      {185, 0, false, 77, 30},
      {184, 20, false, 4 + 106, 30},                    // sinks 4 a tick to the floor, its count held meanwhile
      {185, 20, false, 1, 13, static_cast<char>(185)},  // the floor is gone from under it: it falls
      // Stepped on it stands dazed 27 ticks; launched it acts on odd ticks only and lands on its
      // fifteenth acting tick into the stand-up of the launch.
      {73, 0, true, 27, 90, 73},
      {73, 0, false, 27, 30, 73},
      {79, 0, false, 2 * 15 - 1, static_cast<char>(185), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.state) << " above " << c.above << (c.inReach ? " in reach" : ""));
    hero.X = c.inReach ? 320 : 900;
    Bolt1* b = leader();
    b->Flip = 0;
    // The state is set directly, without a pending order, so no commit tick enters the count.
    b->CurState = c.state;
    b->Z = enemytest::kFloor + c.above;
    int ticks = 0;
    // The tick that changes the state is counted too. The limit of 300 ends the loop if the state
    // is never left.
    while (b->CurState == c.state && ticks < 300) {
      ASSERT_TRUE(tick(b));
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(b->CurState, c.next);
    EXPECT_EQ(b->OldState, c.old);
    // A bolt that has just begun to fall is still above the floor, so the landing checks do not
    // apply to it.
    if (c.next != 13) {
      EXPECT_EQ(b->Z, enemytest::kFloor);
      EXPECT_EQ(b->Attribute & 1, 1);
    }
    delete b;
  }
}

TEST_F(BoltTest, ALeaderBeatenByAKneeIsThrownAndTheHolderLetsGo) {
  auto& hero = heroOne(320, 100);
  hero.CurState = 41;
  Bolt1* b = leader();
  // The leader reaches its holder through Partner; the hero's change from 41 to 1 below shows the
  // release.
  b->Partner = &hero;
  b->HP = 0;
  b->NextState = 72;
  ASSERT_TRUE(tick(b));
  ASSERT_TRUE(tick(b, 10));
  EXPECT_EQ(b->CurState, 71);
  EXPECT_EQ(b->StateTime, 10);
  EXPECT_EQ(hero.CurState, 1);
  delete b;
}

TEST_F(BoltTest, APauseHoldsItsOrdersButNotItsReactions) {
  heroOne(900, 100);
  struct Case {
    char state;
    bool held;
  };
  const Case cases[] = {{1, true}, {16, true}, {30, true}, {92, true}, {95, true}, {50, false}, {73, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.state));
    Bolt1* b = leader();
    b->CurState = c.state;
    b->StateTime = 3;
    // Cleared first, so that a 1 after the pause can only have been set during these ticks.
    b->Attribute = 0;
    PauseFlag = 1;
    ASSERT_TRUE(tick(b, 5));
    PauseFlag = 0;
    // A StateTime still at its starting 3 after five ticks means that the state was held.
    EXPECT_EQ(b->StateTime == 3, c.held);
    if (c.state == 30) {
      EXPECT_EQ(b->Attribute, 1);  // thinking, it can be hit during the pause
    }
    delete b;
  }
}

TEST_F(BoltTest, ItLaysAMineOnTick25AndVanishesCountedAsBeaten) {
  startCard({{15, 1015}});
  heroOne(900, 100);
  Bolt1* b = leader(300, 12);
  b->NextState = 91;
  // The commit takes the first tick, so after 26 ticks the count of 25 has not been acted on yet;
  // the next tick lays the mine.
  ASSERT_TRUE(tick(b, 26));
  EXPECT_EQ(ItemList.head, nullptr);
  ASSERT_TRUE(tick(b));
  EXPECT_NE(ItemList.head, nullptr);
  EXPECT_EQ(lastSound(), 1015);
  // The mine must go, or the check for dropped gems at the end would pass because of it.
  ItemList.delList();

  b->NextState = 94;
  ASSERT_TRUE(tick(b, 2));
  EXPECT_NE(EffectList.head, nullptr);  // the sparkle
  // Starts at 2 for the ticks already run. The final tick, which returns false, is not counted.
  int ticks = 2;
  while (tick(b)) ++ticks;
  EXPECT_EQ(ticks, 17);
  EXPECT_EQ(EnemyInfo[12].alive, 0);
  EXPECT_EQ(EnemyInfo[12].beaten, 1);
  EXPECT_NE(ItemList.head, nullptr);  // the leader drops its gems
}

TEST_F(BoltTest, ALeaderThatRushesOffALedgeVanishesWhereItLands) {
  heroOne(900, 100);
  Bolt1* b = leader(380, 13);
  b->Flip = 0;
  b->NextState = 92;
  std::vector<char> states;
  // Records each change of state once. The bolt is read only after a tick that returned true,
  // since it is gone after the last one.
  while (tick(b))
    if (states.empty() || states.back() != b->CurState) states.push_back(b->CurState);
  EXPECT_EQ(states, (std::vector<char>{92, 13, 94}));
  EXPECT_EQ(EnemyInfo[13].beaten, 1);
}

TEST_F(BoltTest, ItsBlowsDealFiveToTheTargetOnly) {
  auto& one = heroOne(0, 100);
  auto& two = heroTwo(0, 100);
  Bolt1* b = leader();
  b->Flip = 0;
  inFrontOf(*b, one);
  inFrontOf(*b, two);
  b->Partner = &one;
  // Two different powers go in and both blows arrive as 5, so the power passed does not set the
  // damage.
  for (char power : {1, 30}) EXPECT_EQ(b->scanAttack(power, 11), 1);
  ASSERT_EQ(one.blows.size(), 2u);
  EXPECT_EQ(one.blows[0].power, 5);
  EXPECT_EQ(one.blows[1].power, 5);
  EXPECT_TRUE(two.blows.empty());
  delete b;
}

TEST_F(BoltTest, AFollowerComesIn26TicksAfterItsRespawnerStartsWithItsHitPoints) {
  heroOne(900, 100);
  // Starting the count at RespawnWarningCount skips the wait before the warning.
  auto* r = new ControlSummonBolt(300, 100, 192, 90, 1, 0, 21, RespawnWarningCount);
  ControlList.addControl(r);
  int calls = 0;
  while (ControlList.head != nullptr && calls < 40) {
    ++calls;
    ControlList.processList();
    if (calls == 1) {
      EXPECT_NE(EffectList.head, nullptr);  // the warning sparkle
    }
  }
  // The first call starts the warning and the follower arrives 26 calls later.
  EXPECT_EQ(calls, 27);
  ASSERT_NE(EnemyInfo[21].actor, nullptr);
  auto* f = dynamic_cast<SummonBolt*>(EnemyInfo[21].actor);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->HP, 1);
  EXPECT_EQ(f->CurState, 17);
}

TEST_F(BoltTest, AnyBlowKnocksAOneHitFollowerDownButThrowsAndHoldsEndTheirOwnWay) {
  auto& hero = heroOne(900, 100);
  hero.Flip = 0;
  for (char pending : {52, 70, 72}) {
    SCOPED_TRACE(int(pending));
    SummonBolt* f = follower();
    if (pending == 52) {
      // The blow goes through the normal hit path and takes the last hit point; the other two
      // cases set the beaten state by hand.
      f->setAttacked(1, 0, 0);
    } else {
      f->HP = 0;
      f->NextState = pending;
    }
    ASSERT_TRUE(tick(f));
    EXPECT_EQ(f->CurState, pending == 52 ? 54 : pending);
    delete f;
  }
}

TEST_F(BoltTest, TheFollowersBombFliesFurtherForAFartherHeroAndAlwaysForward) {
  struct Case {
    int ahead, up, speed;
  };
  // The pairs sit on both sides of each limit: above 160 the throw is longest, from 131 to 160 it
  // is the middle one, and 130 or less gives the shortest. A hero behind counts as negative and
  // gets the shortest as well.
  for (const Case& c : {Case{161, 10, 1024}, Case{160, 9, 768}, Case{131, 9, 768}, Case{130, 8, 640},
                        Case{-40, 8, 640}}) {
    SCOPED_TRACE(c.ahead);
    const SummonBolt::Throw t = SummonBolt::bombThrow(c.ahead);
    EXPECT_EQ(t.up, c.up);
    EXPECT_EQ(t.speed, c.speed);
  }
  auto& hero = heroOne(100, 100);  // behind it
  SummonBolt* f = follower(300);
  f->Flip = 0;
  f->NextState = 92;
  ASSERT_TRUE(tick(f));
  f->Partner = &hero;
  ASSERT_TRUE(tick(f, 88));
  // An empty list here means that the head found one tick later is the bomb itself.
  EXPECT_EQ(EffectList.head, nullptr);
  ASSERT_TRUE(tick(f));
  auto* bomb = dynamic_cast<EnemyBomb*>(EffectList.head);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->Flip, 0);  // forward, away from the hero behind
  delete f;
}

TEST_F(BoltTest, AFollowerLeftIdleVanishesWithoutADrop) {
  heroOne(900, 100);
  SummonBolt* f = follower(300, 22);
  f->NextState = 1;
  ASSERT_TRUE(tick(f));
  int ticks = 0;
  // The count includes the tick that turns the idle state into the vanishing.
  while (f->CurState == 1) {
    ASSERT_TRUE(tick(f));
    ++ticks;
  }
  EXPECT_EQ(ticks, 51);
  EXPECT_EQ(f->CurState, 94);
  // Runs the vanishing to its end. The slot is then counted as beaten, as with the leader, but no
  // item is left.
  while (tick(f)) {
  }
  EXPECT_EQ(EnemyInfo[22].alive, 0);
  EXPECT_EQ(EnemyInfo[22].beaten, 1);
  EXPECT_EQ(ItemList.head, nullptr);
}

}  // namespace

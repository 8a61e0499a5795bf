// The creeping key: it follows its hero only while both face the same way, turns to creep when the
// hero turns its back, strikes now and then when close, and takes blows, jumps and knock-downs in
// its own way.
#include "enemies/keys/key2.h"

#include <gtest/gtest.h>

#include "tests/enemies/snow/snow_keys_fixture.h"

namespace {

class Key2Test : public snowtest::SnowKeysTest {
 protected:
  void SetUp() override {
    SnowKeysTest::SetUp();
    flatFloor();
  }
  Key2* key(int x = 400, char look = 0) { return new Key2(x, 100, 0, 7, look); }
};

TEST_F(Key2Test, ItCreepsUpOnlyWhileTheHeroFacesAwayAndStandsTheTickItTurns) {
  auto& hero = heroOne(200, 100);
  hero.Flip = 1;  // facing left, its back to the key
  Key2* k = key();
  k->CurState = 30;
  int lastX = k->X;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(tick(k));
    ASSERT_EQ(k->CurState, 30);
    EXPECT_LT(k->X, lastX + 1);
    lastX = k->X;
  }
  EXPECT_LT(k->X, 400 - 10);  // 170/256 of a pixel a tick
  hero.Flip = 0;
  ASSERT_TRUE(tick(k));
  EXPECT_EQ(k->CurState, 1);
  const int x = k->X;
  ASSERT_TRUE(tick(k, 5));
  EXPECT_EQ(k->X, x);
  delete k;
}

TEST_F(Key2Test, StandingItTurnsToCreepWhenTheHerosBackIsTurnedAtTick245) {
  auto& hero = heroOne(200, 100);
  hero.Flip = 1;
  Key2* k = key();
  k->StateTime = 243;
  ASSERT_TRUE(tick(k));
  EXPECT_EQ(k->CurState, 1);
  ASSERT_TRUE(tick(k));
  EXPECT_EQ(k->CurState, 3);
  k->Flip = 0;
  ASSERT_TRUE(tick(k, 23));
  EXPECT_EQ(k->CurState, 30);
  EXPECT_EQ(k->Flip, 1);  // the hero's way
  delete k;
}

TEST_F(Key2Test, CloseOnItsRowItStrikesNowAndThenWithBlowOneOrThree) {
  auto& hero = heroOne(0, 100);
  struct Case {
    int dx, dy;
    bool blowDraw;  // the 1-in-16 draw falls
    bool odd;       // the draw after it
    char state, flip;
  };
  const Case cases[] = {
      {-59, 0, true, false, 6, 1}, {-59, 9, true, true, 8, 1}, {0, 0, true, true, 8, 0}, {59, -9, true, false, 6, 0},
      {-30, 0, false, true, 1, 1}, {-60, 0, true, true, 1, 1}, {60, 0, true, true, 1, 1}, {30, 10, true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
    Key2* k = key();
    hero.X = 400 + c.dx;
    hero.Y = 100 + c.dy;
    hero.Flip = hero.X < 400 ? 0 : 1;  // facing the key: no turn
    seedWhere(2, [&](const std::vector<int>& d) {
      return ((d[0] & 15) == 0) == c.blowDraw && ((d[1] & 1) != 0) == c.odd;
    });
    ASSERT_TRUE(tick(k));
    EXPECT_EQ(k->CurState, c.state);
    EXPECT_EQ(k->Flip, c.flip);
    delete k;
  }
}

TEST_F(Key2Test, ItsHitTableSetsTheReactionFreezeAndSound) {
  startCard({{4, 1004}, {6, 1006}});
  struct Case {
    unsigned char damage, kind;
    char fromFacing, state;
    int hitStop, sample;
  };
  const Case cases[] = {
      {10, 0, 0, 50, 4, 1004},  {10, 0, 1, 51, 4, 1004},  {11, 0, 0, 52, 8, 1006}, {17, 0, 0, 52, 8, 1006},
      {18, 0, 0, 54, 12, 1006}, {5, 48, 0, 54, 8, 1006},  {5, 50, 0, 50, 4, 1004}, {5, 76, 1, 53, 8, 1004},
      {5, 78, 0, 50, 0, 1004},  {5, 79, 1, 79, 12, 1006}, {5, 73, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << " kind " << int(c.kind));
    startCard({{4, 1004}, {6, 1006}});
    Key2* k = key();  // facing left
    EXPECT_EQ(k->setAttacked(static_cast<char>(c.damage), c.fromFacing, static_cast<char>(c.kind)),
              static_cast<char>(c.damage));
    EXPECT_EQ(k->NextState, c.state);
    EXPECT_EQ(k->HitStop, c.hitStop);
    EXPECT_EQ(lastSound(), c.sample);
    EXPECT_EQ(k->HP, 115 - c.damage);
    delete k;
  }
}

TEST_F(Key2Test, ALightHitPushesItAtHalfTheFlinchMotionThenItStandsOrStrikesBack) {
  heroOne(100, 300);
  for (bool strikesBack : {false, true}) {
    SCOPED_TRACE(strikesBack);
    Key2* k = key();
    k->setAttacked(5, 0, 0);
    k->HitStop = 0;
    ASSERT_TRUE(tick(k));
    ASSERT_EQ(k->CurState, 50);
    // The draw at tick 19 decides (1 in 4 a counter-blow); the one after it, if taken, stands.
    seedWhere(2, [&](const std::vector<int>& d) { return ((d[0] & 3) == 0) == strikesBack && (d[1] & 3) != 0; });
    int ticks = 0;
    int x = k->X;
    while (k->CurState == 50 && ticks < 40) {
      ASSERT_TRUE(tick(k));
      ++ticks;
      if (k->CurState == 50) {
        EXPECT_EQ(k->X, x - 1);  // the frames' 2 pixels at half speed, by its facing
        x = k->X;
      }
    }
    EXPECT_EQ(ticks, strikesBack ? 19 : 20);
    EXPECT_EQ(k->CurState, strikesBack ? 7 : 1);
    delete k;
  }
}

TEST_F(Key2Test, AJumpThatFindsNoGroundFallsAndWalksOn) {
  heroOne(100, 300);
  Key2* k = key();
  k->CurState = 4;
  k->OldState = 30;
  k->Z = enemytest::kFloor + 80;  // over a drop it did not see
  std::vector<char> states;
  for (int i = 0; i < 80 && k->CurState != 30; ++i) {
    ASSERT_TRUE(tick(k));
    if (states.empty() || states.back() != k->CurState) states.push_back(k->CurState);
  }
  const std::vector<char> expected = {4, 2, 30};
  EXPECT_EQ(states, expected);
  EXPECT_EQ(k->Z, enemytest::kFloor);
  delete k;
}

TEST_F(Key2Test, KnockDownsLandLieAndGetUpOrDieOnTheirOwnTicks) {
  heroOne(100, 300);
  struct Case {
    char state;
    bool beaten;
    int ticks;  // from the first tick of the state to the tick it leaves it
    char next;
  };
  // Flat ground: each lands on the tick after its window (its count jumps to the land count),
  // then counts on and leaves on its death tick or past its get-up tick.
  const auto after = [](int window, int landCount, int leaveAt) { return window + 2 + 1 + leaveAt - landCount; };
  const Case cases[] = {
      {54, false, after(14, 22, 115), 1}, {54, true, after(14, 22, 55), 81}, {70, false, after(8, 19, 124), 30},
      {70, true, after(8, 19, 51), 81},   {79, false, after(14, 31, 97), 30}, {79, true, after(14, 31, 50), 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " beaten " << c.beaten);
    seedWhere(1, [](const std::vector<int>& d) { return (d[0] & 1) == 0; });  // 54 gets up standing
    Key2* k = key();
    k->NextState = c.state;
    if (c.beaten) k->HP = 0;
    ASSERT_TRUE(tick(k));
    ASSERT_EQ(k->CurState, c.state);
    int ticks = 0;
    while (k->CurState == c.state && ticks < 300) {
      ASSERT_TRUE(tick(k));
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(k->CurState, c.next);
    delete k;
  }
}

TEST_F(Key2Test, HeldTooLongItBreaksFreeWithBlowTwoAndTheHolderStands) {
  auto& hero = heroOne(380, 100);
  Key2* k = key();
  k->NextState = 80;
  ASSERT_TRUE(tick(k));
  int ticks = 0;
  for (; ticks < 300 && k->CurState == 80; ++ticks) ASSERT_TRUE(tick(k));
  EXPECT_EQ(ticks, 202);
  EXPECT_EQ(k->CurState, 7);
  EXPECT_EQ(hero.NextState, 1);
  delete k;
}

}  // namespace

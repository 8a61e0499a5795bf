// The snowman: hidden and frozen ones and how they wake, its hit table, the blows it picks by the
// hero's distance, and the guard on its knock-down frames.
#include "enemies/snow/snow.h"

#include <gtest/gtest.h>

#include "tests/enemies/snow/snow_keys_fixture.h"

namespace {

class SnowTest : public snowtest::SnowKeysTest {
 protected:
  void SetUp() override {
    SnowKeysTest::SetUp();
    flatFloor();
  }
  Snow* snow(char variant, int x = 300, int y = 100) { return new Snow(x, y, 128, 80, 40, 3, 7, 1, variant); }
};

TEST_F(SnowTest, AHiddenSnowmanWakesOnlyInsideItsBoxThenStands) {
  auto& hero = heroOne(0, 100);
  struct Case {
    int dx, dy;
    bool wakes;
  };
  for (const Case& c : {Case{84, 0, true}, Case{-84, 49, true}, Case{85, 0, false}, Case{0, 50, false},
                        Case{0, -50, false}}) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
    Snow* s = snow(0);
    hero.X = 300 + c.dx;
    hero.Y = 100 + c.dy;
    ASSERT_TRUE(tick(s));
    EXPECT_EQ(s->Attribute, 20);  // neither hit nor grabbed while it hides
    EXPECT_EQ(s->CurState, c.wakes ? 102 : 101);
    if (c.wakes) {
      int ticks = 0;
      while (s->CurState == 102 && ticks < 40) {
        EXPECT_EQ(s->Attribute, 20);
        ASSERT_TRUE(tick(s));
        ++ticks;
      }
      EXPECT_EQ(ticks, 22);
      EXPECT_EQ(s->CurState, 1);
      EXPECT_EQ(s->Attribute, 1);
    }
    delete s;
  }
}

TEST_F(SnowTest, AFrozenSnowmanWaitsForTheScriptsWakeUp) {
  heroOne(310, 100);
  heroTwo(290, 100);
  Snow* s = snow(1);
  ASSERT_TRUE(tick(s, 300));
  EXPECT_EQ(s->CurState, 103);
  EXPECT_EQ(s->Attribute, 20);
  s->NextState = 102;
  ASSERT_TRUE(tick(s));
  EXPECT_EQ(s->CurState, 102);
  ASSERT_TRUE(tick(s, 22));
  EXPECT_EQ(s->CurState, 1);
  delete s;
}

TEST_F(SnowTest, BlowsFromTheFrontOnTheGroundTakeItsThresholdsAndSounds) {
  startCard({{4, 1004}, {6, 1006}});
  struct Case {
    char damage, state;
    int sample;
  };
  for (const Case& c : {Case{9, 50, 1004}, Case{10, 52, 1006}, Case{12, 52, 1006}, Case{13, 54, 1006}}) {
    SCOPED_TRACE(int(c.damage));
    Snow* s = snow(0);
    EXPECT_EQ(s->setAttacked(c.damage, 0, 0), c.damage);  // it faces left: a blow facing right meets its front
    EXPECT_EQ(s->NextState, c.state);
    EXPECT_EQ(lastSound(), c.sample);
    EXPECT_EQ(s->HP, 86 - c.damage);
    delete s;
  }
}

TEST_F(SnowTest, WalkingItPicksABlowByTheHerosDistanceAndItsOwnOdds) {
  auto& hero = heroOne(0, 100);
  struct Case {
    int dx, dy;
    int modulus;  // the first draw is a multiple of this and of nothing the other bands use
    char state;
  };
  // Walking, the odds are 1 in 20 near and 1 in 15 far: a draw that is a multiple of 20 but not of
  // 15 (or the other way round) tells the bands apart.
  const Case cases[] = {
      {30, 0, 20, 20},  {30, 0, 15, 30},  {60, 9, 20, 21}, {60, 0, 15, 30},
      {120, 0, 15, 22}, {120, 0, 20, 30}, {30, 10, 20, 30}, {200, 0, 20, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " draw % " << c.modulus);
    Snow* s = snow(0);
    s->CurState = 30;
    s->StateCount = 1;
    hero.X = 300 - c.dx;
    hero.Y = 100 + c.dy;
    const int other = c.modulus == 20 ? 15 : 20;
    seedWhere(1, [&](const std::vector<int>& d) { return d[0] % c.modulus == 0 && d[0] % other != 0; });
    ASSERT_TRUE(tick(s));
    EXPECT_EQ(s->CurState, c.state);
    delete s;
  }
}

TEST_F(SnowTest, AfterAHitItStrikesBackByDistanceOrStandsNeverWalking) {
  auto& hero = heroOne(0, 100);
  struct Case {
    int dx, dy;
    bool drawHits;  // the draw is 1 in 3 (near) or 1 in 2 (middle)
    char state;
  };
  const Case cases[] = {
      {30, 0, true, 20}, {30, 0, false, 1}, {60, 0, true, 21}, {60, 0, false, 1},
      {120, 0, false, 22}, {200, 0, true, 1}, {30, 10, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " hits " << c.drawHits);
    Snow* s = snow(0);
    s->CurState = 50;
    s->StateTime = 18;
    hero.X = 300 - c.dx;
    hero.Y = 100 + c.dy;
    const int odds = c.dx < 45 ? 3 : 2;
    seedWhere(1, [&](const std::vector<int>& d) { return (d[0] % odds == 0) == c.drawHits; });
    ASSERT_TRUE(tick(s));
    EXPECT_EQ(s->CurState, c.state);
    EXPECT_EQ(s->StateTime, 0);
    delete s;
  }
}

TEST_F(SnowTest, KnockedDownOrLaunchedItGetsUpByItsOwnStandUpOrDies) {
  heroOne(900, 120);  // off its row: each stand-up ends in a plain stand
  struct Case {
    char start;
    int hitStop, above, hp;
    std::vector<Phase> phases;
    char endOld;
    int endTime;
  };
  // The knock-down lands past its tick 15 after a leftover hit-stop, the launch past tick 14; a
  // launch still in the air at tick 26 drops into a fall. Up from a launch it stands on with the
  // count it had and as if from a flinch.
  const Case cases[] = {
      {54, 0, 0, 50, {{54, 17}, {180, 99}}, static_cast<char>(180), 0},
      {54, 3, 0, 50, {{54, 20}, {180, 99}}, static_cast<char>(180), 0},
      {54, 0, 0, 0, {{54, 17}, {81, 82}, {0, 0}}, 0, 0},
      {79, 0, 0, 50, {{79, 16}, {183, 101}}, 50, 100},
      {79, 0, 200, 50, {{79, 27}, {13, 17}, {183, 101}}, 50, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.start) << " hit-stop " << c.hitStop << " above " << c.above);
    Snow* s = snow(0);
    s->CurState = c.start;
    s->HitStop = static_cast<char>(c.hitStop);
    s->InAir = 1;
    s->Z = enemytest::kFloor + c.above;
    s->HP = c.hp;
    EXPECT_EQ(phasesUntil(s, 1), c.phases);
    if (s == nullptr) continue;
    EXPECT_EQ(s->OldState, c.endOld);
    EXPECT_EQ(s->StateTime, c.endTime);
    EXPECT_EQ(s->Attribute, 1);
    EXPECT_EQ(s->InAir, 0);
    EXPECT_EQ(s->Z, enemytest::kFloor);
    delete s;
  }
}

TEST_F(SnowTest, HeldPast150TicksItFreesItselfAndTheHolderStaggers) {
  auto& hero = heroOne(280, 100);
  Snow* s = snow(0);
  s->NextState = 80;
  ASSERT_TRUE(tick(s));
  int ticks = 0;
  for (; ticks < 200 && s->CurState == 80; ++ticks) ASSERT_TRUE(tick(s));
  EXPECT_EQ(ticks, 152);
  EXPECT_EQ(s->CurState, 30);
  EXPECT_EQ(hero.CurState, 2);
  delete s;
}

TEST_F(SnowTest, AKnockedBackFramePastItsRangeEndsTheProgramWithItsReport) {
  Snow* s = snow(0);
  s->CurState = 52;
  s->StateTime = 109;
  EXPECT_EXIT(s->process(), ::testing::ExitedWithCode(1), "\n E_ATTACKED3LV1 \n 109, 989");
  delete s;
}

}  // namespace

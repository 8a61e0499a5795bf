// The Enter key: its block, its run that ends in a turn and a stomp, the stomp's blast, its hit
// table in the air, the dying knock-down, and the guard on its frames.
#include "enemies/keys/enter.h"

#include <gtest/gtest.h>

#include "engine/actors/process_lists.h"
#include "world/effects/bursts.h"
#include "tests/enemies/snow/snow_keys_fixture.h"

namespace {

using enemytest::kFloor;

class EnterTest : public snowtest::SnowKeysTest {
 protected:
  void SetUp() override {
    SnowKeysTest::SetUp();
    flatFloor();
  }
  Enter* enter(int x = 300) { return new Enter(x, 100, 100, 60, 40, 3, 7); }
  static int sparks() {
    int n = 0;
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next) n += dynamic_cast<EffectSPAttack*>(e) != nullptr;
    return n;
  }
};

TEST_F(EnterTest, ItBlocksTheHitsWhoseDrawIsAThirdButNeverABomb) {
  heroOne(100, 300);
  Enter* e = enter();
  srand(5);
  std::vector<int> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(rand() % 3);
  srand(5);
  int hp = e->HP;
  size_t next = 0;
  for (unsigned char kind : {0, 0, 48, 0, 0, 48, 0, 0}) {
    SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " draw " << next);
    e->NextState = 0;
    const bool blocked = kind != 48 && draws[next++] == 0;
    const char told = e->setAttacked(5, 0, static_cast<char>(kind));
    EXPECT_EQ(told, blocked ? 1 : 5);
    EXPECT_EQ(e->HP, hp - (blocked ? 1 : 5));
    EXPECT_EQ(e->NextState, blocked ? 12 : (kind == 48 ? 54 : 50));
    hp = e->HP;
  }
  EXPECT_EQ(next, 6u);
  delete e;
}

TEST_F(EnterTest, FromAfarItRunsInFrontOfTheHeroBrakesTurnsAndStomps) {
  auto& hero = heroOne(500, 100);
  hero.Z = kFloor;
  hero.Flip = 1;  // facing the Enter: its front is 20 pixels to the left
  Enter* e = enter(300);
  e->CurState = 31;
  std::vector<int> steps;
  int ticks = 0;
  while (e->CurState == 31 && ticks < 400) {
    const int x = e->FixedX;
    ASSERT_TRUE(tick(e));
    if (e->CurState == 31) steps.push_back(e->FixedX - x);
    ++ticks;
  }
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), 6 * 100);
  EXPECT_EQ(e->CurState, 7);
  EXPECT_NEAR(e->X, 480, 6);
  EXPECT_EQ(e->Flip, 0);
  ASSERT_TRUE(tick(e, 14));
  EXPECT_EQ(e->CurState, 14);
  EXPECT_EQ(e->Flip, 1);  // turned round at the end of the brake
  ASSERT_TRUE(tick(e, 8));
  ASSERT_EQ(hero.blows.size(), 1u);
  EXPECT_EQ(hero.blows[0].power, 16);
  delete e;
}

TEST_F(EnterTest, TheStompHitsEveryHeroInItsBoxButNotAnInvulnerableOne) {
  startCard({{13, 1013}, {14, 1014}});
  struct Case {
    int dx1, dy1, z1;
    char attr2;
    bool hits1, hits2;
  };
  const Case cases[] = {
      {79, 49, 49, 1, true, true},   {80, 0, 0, 1, false, true}, {0, 50, 0, 1, false, true},
      {0, 0, 50, 1, false, true},    {0, 0, -30, 1, false, true}, {0, 0, -29, 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx1 << " dy " << c.dy1 << " z " << c.z1);
    EffectList.delList();
    auto& one = heroOne(300 + c.dx1, 100 + c.dy1);
    one.Z = kFloor + c.z1;
    auto& two = heroTwo(300, 100);
    two.Z = kFloor;
    two.Attribute = c.attr2;
    Enter* e = enter();
    e->CurState = 14;
    e->StateTime = 7;
    const char flip = e->Flip;
    ASSERT_TRUE(tick(e));
    EXPECT_EQ(one.blows.size(), c.hits1 ? 1u : 0u);
    EXPECT_EQ(two.blows.size(), c.hits2 ? 1u : 0u);
    for (const auto& b : one.blows) EXPECT_EQ(b.facing, flip);
    for (const auto& b : two.blows) EXPECT_EQ((std::pair{b.power, b.kind}), (std::pair<char, char>{16, 0}));
    EXPECT_EQ(sparks(), int(c.hits1) + int(c.hits2));
    EXPECT_EQ(lastSound(), 1014);
    delete e;
  }
}

TEST_F(EnterTest, ALightHitInTheAirKnocksItBackWithALongFreeze) {
  Enter* e = enter();
  seedWhere(1, [](const std::vector<int>& d) { return d[0] % 3 != 0; });
  e->InAir = 1;
  e->setAttacked(5, 1, 0);  // from its front
  EXPECT_EQ(e->NextState, 52);
  EXPECT_EQ(e->HitStop, 12);
  delete e;
}

TEST_F(EnterTest, KnockedDownOrLaunchedItGetsUpByItsOwnStandUpOrDies) {
  heroOne(900, 100);  // out of reach: each stand-up ends in a plain stand
  struct Case {
    char start;
    int above, hp;
    std::vector<Phase> phases;
    int endDx;  // how far it slid, all in its stand-up
  };
  // The knock-backs land once past their tick 6 or 8, the launch past tick 16; a launch still in
  // the air at tick 28 drops into a fall. Its knock-down stand-up slides on its frames' motion.
  const Case cases[] = {
      {52, 0, 50, {{52, 8}, {16, 58}}, 0},
      {54, 0, 50, {{54, 10}, {15, 63}}, 22 * 2},
      {79, 0, 50, {{79, 18}, {19, 90}}, 0},
      {79, 200, 50, {{79, 29}, {6, 17}, {19, 90}}, 0},
      {79, 200, 0, {{79, 29}, {6, 17}, {81, 152}, {0, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.start) << " above " << c.above << " hp " << c.hp);
    Enter* e = enter();
    e->CurState = c.start;
    e->InAir = 1;
    e->Z = kFloor + c.above;
    e->HP = c.hp;
    EXPECT_EQ(phasesUntil(e, 1), c.phases);
    if (e == nullptr) continue;
    EXPECT_EQ(e->X - 300, c.endDx);
    EXPECT_EQ(e->OldState, c.phases.back().state);
    EXPECT_EQ(e->Attribute, 1);
    EXPECT_EQ(e->Z, kFloor);
    delete e;
  }
}

TEST_F(EnterTest, BeatenAnyNewStateButTheHoldsBecomesTheKnockDownUnlessTheHeroSparesIt) {
  auto& hero = heroOne(100, 100);
  struct Case {
    char next, heroState, heroFlip, state;
  };
  const Case cases[] = {
      {50, 1, 0, 54}, {12, 1, 1, 55}, {74, 1, 0, 54}, {70, 1, 0, 70},
      {71, 1, 0, 71}, {72, 1, 0, 72}, {80, 1, 0, 80}, {50, 38, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "next " << int(c.next) << " hero " << int(c.heroState));
    Enter* e = enter();  // faces the hero: left
    e->HP = 0;
    hero.CurState = c.heroState;
    hero.Flip = c.heroFlip;
    e->NextState = c.next;
    ASSERT_TRUE(tick(e));
    EXPECT_EQ(e->CurState, c.state);
    delete e;
  }
}

TEST_F(EnterTest, AFrameOutsideItsSetEndsTheProgramWithItsFields) {
  Enter* e = enter();
  e->CurState = 99;  // a state without work keeps its frame
  e->CurFrame = 1235;
  e->OldState = 31;
  e->StateCount = 4;
  EXPECT_EXIT(e->process(), ::testing::ExitedWithCode(1),
              "\nEnemy Enter Error!\nCurFrame = 1235\nCurState = 99\nOldState = 31\nStateCount = 5\nCommonCount = 0");
  delete e;
}

}  // namespace

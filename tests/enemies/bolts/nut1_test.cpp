// The nut: never held, a forced hold knocks its hero down; the close blow's window and its reach to
// both heroes; its own hit thresholds; its launches and knock-downs with their stand-ups; its death
// and its loss.
#include "enemies/bolts/nut1.h"

#include <gtest/gtest.h>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "tests/enemies/bolts/bolts_fixture.h"

namespace {

class Nut1Test : public bolttest::BoltsTest {
 protected:
  Nut1* nut(int x = 300, int slot = 5) {
    auto* n = new Nut1(x, 100, 128, 64, 40, 0, slot);
    n->Flip = 0;
    return n;
  }
};

TEST_F(Nut1Test, ItCannotBeHeldAndAForcedHoldKnocksItsHeroDown) {
  auto& hero = heroOne(900, 100);
  for (char pending : {70, 71, 72, 80}) {
    SCOPED_TRACE(int(pending));
    hero.CurState = 1;
    hero.StateTime = 0;
    hero.HP = 0;
    hero.EnergyLossFlag = 0;
    Nut1* n = nut();
    ASSERT_TRUE(tick(n));
    EXPECT_EQ(n->Attribute, 17);  // hittable by bit 0, but never exactly 1 for the grab
    n->NextState = pending;
    ASSERT_TRUE(tick(n, 2));  // committed, then the hold turns on the hero
    EXPECT_EQ(n->CurState, 73);
    EXPECT_EQ(n->OldState, 80);
    if (pending == 80) {
      EXPECT_EQ(hero.CurState, 2);
      EXPECT_EQ(hero.HP, 0);
    } else {
      EXPECT_EQ(hero.CurState, 15);
      EXPECT_EQ(hero.StateTime, 17);
      EXPECT_EQ(hero.HP, -4);
      EXPECT_EQ(hero.EnergyLossFlag, 1);
    }
    int stepped = 0;
    while (n->CurState == 73 && stepped < 50) {
      ASSERT_TRUE(tick(n));
      ++stepped;
    }
    EXPECT_EQ(stepped, pending == 80 ? 40 : 41);  // the hold's own tick counts as its first
    EXPECT_EQ(n->CurState, 30);
    delete n;
  }
}

TEST_F(Nut1Test, TheCloseBlowLandsOnlyOnTicks50To60AndStrikesBothHeroes) {
  auto& one = heroOne(0, 100);
  auto& two = heroTwo(0, 100);
  Nut1* n = nut();
  inFrontOf(*n, one);
  inFrontOf(*n, two);
  n->CurState = 20;
  std::vector<int> landed;
  for (int t = 0; t < 75; ++t) {
    const int before = static_cast<int>(one.blows.size());
    const int at = n->StateTime;
    n->AttackHit = 0;
    ASSERT_TRUE(tick(n));
    n->AttackPause = 0;
    if (static_cast<int>(one.blows.size()) > before) landed.push_back(at);
  }
  std::vector<int> expected;
  for (int t = 50; t <= 60; ++t) expected.push_back(t);
  EXPECT_EQ(landed, expected);
  ASSERT_EQ(two.blows.size(), one.blows.size());
  EXPECT_EQ(one.blows.front().power, 4);
  EXPECT_EQ(one.blows.front().kind, 13);
  delete n;
}

TEST_F(Nut1Test, ItsOwnThresholdsChooseTheReaction) {
  struct Case {
    unsigned char damage, kind;
    char inAir, fromFacing, state;
    int hitStop;
  };
  const Case cases[] = {
      {6, 0, 0, 1, 50, 0}, {6, 0, 1, 1, 52, 0},  {6, 0, 0, 0, 51, 0},  {7, 0, 0, 1, 52, 12},
      {9, 0, 0, 1, 52, 12}, {10, 0, 0, 1, 54, 12}, {1, 48, 0, 1, 54, 12}, {1, 50, 0, 1, 50, 4},
      {1, 78, 0, 1, 50, 4},  {1, 76, 0, 1, 74, 0},  {1, 79, 0, 1, 79, 0},  {1, 99, 0, 1, 99, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << " kind " << int(c.kind));
    Nut1* n = nut();
    n->InAir = c.inAir;
    EXPECT_EQ(n->setAttacked(static_cast<char>(c.damage), c.fromFacing, static_cast<char>(c.kind)),
              static_cast<char>(c.damage));
    EXPECT_EQ(n->NextState, c.state);
    EXPECT_EQ(n->HitStop, c.hitStop);
    EXPECT_EQ(n->HP, 94 - c.damage);
    delete n;
  }
}

TEST_F(Nut1Test, LaunchedOrKnockedDownItGetsUpByItsOwnStandUp) {
  heroOne(900, 100);  // out of reach: the stand-ups end in a walk or a wait
  struct Phase {
    char state;
    int ticks;
  };
  struct Case {
    char start;
    int hitStop, hp;
    std::vector<Phase> phases;
    char endState, endOld;  // 0: dead
  };
  // The launch acts on odd ticks only, a leftover hit-stop held first; it lands after 13 acting
  // ticks. The knock-down lands after 14 ticks, and a beaten nut lies 122 ticks before it dies.
  // Knocked back on its feet it staggers 178 ticks and walks on.
  const Case cases[] = {
      {52, 0, 50, {{52, 178}}, 30, 52},
      {79, 2, 50, {{79, 2 * (13 + 2) - 1}, {181, 155}}, 1, 50},
      {54, 0, 50, {{54, 14}, {180, 154}}, 30, 180},
      {54, 0, 0, {{54, 14}, {81, 122}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.start) << " hp " << c.hp);
    Nut1* n = nut();
    n->CurState = c.start;
    n->StateCount = 1;
    n->HitStop = static_cast<char>(c.hitStop);
    n->HP = c.hp;
    std::vector<Phase> seen;
    bool gone = false;
    for (int t = 0; t < 600 && !gone; ++t) {
      const char s = n->CurState;
      if (seen.empty() || seen.back().state != s) {
        if (s == c.endState) break;
        seen.push_back({s, 0});
      }
      ++seen.back().ticks;
      gone = !tick(n);
    }
    ASSERT_EQ(seen.size(), c.phases.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].state, c.phases[i].state);
      EXPECT_EQ(seen[i].ticks, c.phases[i].ticks) << "in state " << int(seen[i].state);
    }
    if (c.endState == 0) {
      EXPECT_TRUE(gone);
      EXPECT_EQ(EnemyInfo[5].beaten, 1);
      continue;
    }
    ASSERT_FALSE(gone);
    EXPECT_EQ(n->OldState, c.endOld);
    EXPECT_EQ(n->Attribute & 1, 1);
    EXPECT_EQ(n->InAir, 0);
    EXPECT_EQ(n->Z, enemytest::kFloor);
    delete n;
  }
}

TEST_F(Nut1Test, DeathAndLossEachReportTheirSlot) {
  auto& hero = heroOne(900, 100);
  Nut1* dying = nut(300, 5);
  hero.Partner = dying;
  dying->CurState = 81;
  dying->StateTime = 121;
  EXPECT_FALSE(tick(dying));
  EXPECT_EQ(EnemyInfo[5].alive, 0);
  EXPECT_EQ(EnemyInfo[5].beaten, 1);
  EXPECT_EQ(EnemyInfo[5].actor, nullptr);
  EXPECT_EQ(hero.Partner, nullptr);
  EXPECT_NE(EffectList.head, nullptr);  // the burst

  Nut1* falling = nut(780, 6);  // over ground below the world
  falling->Z = enemytest::kFloor;
  falling->CurState = 13;
  int ticks = 0;
  while (falling != nullptr && ticks++ < 200) tick(falling);
  ASSERT_EQ(falling, nullptr);
  EXPECT_EQ(EnemyInfo[6].alive, 0);
  EXPECT_EQ(EnemyInfo[6].beaten, 0);
  EXPECT_EQ(EnemyInfo[6].actor, nullptr);
}

TEST_F(Nut1Test, WithoutASlotItsRespawnerTakesOverAndBringsItBack) {
  heroOne(900, 100);
  Nut1* n = nut(300, 0);
  ASSERT_NE(n->Respawner, nullptr);
  n->CurState = 81;
  n->StateTime = 121;
  EXPECT_FALSE(tick(n));
  ASSERT_NE(ControlList.head, nullptr);
  auto* back = static_cast<ControlNut1*>(ControlList.head);
  EXPECT_EQ(std::get<0>(back->stored), 300);
  EXPECT_EQ(std::get<4>(back->stored), 40);
  EXPECT_EQ(std::get<6>(back->stored), 0);
}

}  // namespace

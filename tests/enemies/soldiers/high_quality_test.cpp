// The guard character: the shield and the shove, the swat, the talk poses and the run-off.
#include "enemies/soldiers/high_quality.h"

#include <gtest/gtest.h>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "tests/enemies/soldiers/soldiers_fixture.h"
#include "stages/object_placement.h"

namespace {

using soldiertest::SoldiersTest;

// Drives a guard tick by tick through its numbered states and checks what it does to itself, the
// heroes and its slot. Tests request a state through NextState or deal a blow, and the next tick
// shows the outcome in CurState. State 30 is the resting point that each test starts from.
class HighQualityTest : public SoldiersTest {
 protected:
  // The caller owns the guard. The default slot 40 is the EnemyInfo entry that the run-off test
  // reads.
  HighQuality* guard(int slot = 40) {
    auto* h = new HighQuality(300, 100, 128, 64, 40, 5, slot);
    EXPECT_TRUE(tick(h));  // lands on its floor
    EXPECT_EQ(h->CurState, 30);
    return h;
  }
};

TEST_F(HighQualityTest, EveryBlowRaisesTheShieldAndOnlyBlowsShoveItsTarget) {
  auto& hero = heroOne(600, 100);
  auto& other = heroTwo(200, 100);
  for (unsigned char kind : {0, 13, 48, 50, 79, 75, 76, 77, 78}) {
    SCOPED_TRACE(int(kind));
    HighQuality* h = guard();
    // The hero outlives each guard, so a 13 left by the previous kind would spoil the cases that
    // expect no shove.
    hero.NextState = 0;
    hero.Flip = 1;
    EXPECT_EQ(h->setAttacked(9, 0, static_cast<char>(kind)), 0);  // struck by hero 2
    ASSERT_TRUE(tick(h));
    EXPECT_EQ(h->CurState, 25);
    const bool shoved = kind < 75 || kind > 78;
    EXPECT_EQ(hero.NextState, shoved ? 13 : 0);
    EXPECT_EQ(hero.Flip, shoved ? 0 : 1);
    EXPECT_EQ(other.NextState, 0);
    for (int i = 0; i < 97; ++i) ASSERT_TRUE(tick(h));
    EXPECT_EQ(h->CurState, 30);
    // The shield doesn't absorb the damage: 40 hit points less the blow's 9 leave 31.
    EXPECT_EQ(h->HP, 31);
    delete h;
  }
}

TEST_F(HighQualityTest, ItSwatsAHeroWithinReachWhoHasEnergyLeft) {
  auto& hero = heroOne(600, 100);
  // Energy left counts the damage the hero has pending.
  for (auto [energy, pending] : {std::pair{10, 0}, std::pair{0, 0}, std::pair{10, -10}}) {
    SCOPED_TRACE(testing::Message() << "energy " << energy << ", pending " << pending);
    // With energy 10 and pending -10 the sum is 0, so the hero is spared; with 10 and 0 it is
    // struck and pending drops to -4.
    const bool swats = energy + pending > 0;
    HighQuality* h = guard();
    hero.X = 250;
    hero.Y = 110;
    hero.Flip = 1;
    hero.Energy = energy;
    hero.HP = pending;
    hero.NextState = 0;
    ASSERT_TRUE(tick(h));
    // The swing starts even at a spent hero; only its effect is withheld.
    EXPECT_EQ(h->CurState, 20);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(tick(h));
    EXPECT_EQ(hero.NextState, swats ? 13 : 0);
    EXPECT_EQ(hero.HP, swats ? pending - 4 : pending);
    EXPECT_EQ(hero.Flip, swats ? 0 : 1);
    delete h;
  }
}

TEST_F(HighQualityTest, TalkPosesHoldOffBlowsAndThirteenAndFourteenAlternate) {
  heroOne(600, 100);
  HighQuality* h = guard();
  for (char pose : {10, 11, 12, 15}) {
    h->NextState = pose;
    ASSERT_TRUE(tick(h));
    ASSERT_TRUE(tick(h));
    EXPECT_EQ(h->Attribute, 4) << int(pose);
  }
  h->NextState = 13;
  ASSERT_TRUE(tick(h));
  std::vector<char> seen;
  for (int i = 0; i < 1250; ++i) {
    ASSERT_TRUE(tick(h));
    // Records changes only, so 1250 ticks shrink to the order of the poses.
    if (seen.empty() || seen.back() != h->CurState) seen.push_back(h->CurState);
  }
  EXPECT_EQ(seen, (std::vector<char>{13, 14, 13, 14}));
  delete h;
}

TEST_F(HighQualityTest, ItRunsOffLeavingItsSlotBeatenAndThePointerEmpty) {
  heroOne(600, 100);
  HighQuality* h = guard();
  HighQualityPTR = h;
  h->NextState = 34;
  ASSERT_TRUE(tick(h));
  EXPECT_EQ(h->CurState, 34);
  h->NextState = 20;  // a blow while it runs is dropped
  ASSERT_TRUE(tick(h));
  EXPECT_EQ(h->CurState, 34);
  // Starts at 2 for the ticks already run; the final tick, which returns false, isn't counted.
  int ticks = 2;
  while (tick(h)) ++ticks;
  EXPECT_EQ(ticks, 131);
  EXPECT_EQ(EnemyInfo[40].alive, 0);
  EXPECT_EQ(EnemyInfo[40].beaten, 1);
  EXPECT_EQ(EnemyInfo[40].actor, nullptr);
  EXPECT_EQ(HighQualityPTR, nullptr);
}

}  // namespace

// How scripts reach enemies and other objects: through checked slots and list membership only.
#include <gtest/gtest.h>

#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/stander1.h"
#include "tests/scripts/script_fixture.h"

namespace {

using scripttest::ScriptFixture;

// Checks the guarded ways from a script to an object it does not own. Enemies are reached by slot
// number through EnemyInfo, where steer gives a pointer only while the slot is alive and has an
// actor; other objects are reached by a kept pointer that is first looked up in its list.
class ScriptSlots : public ScriptFixture {};

TEST_F(ScriptSlots, SlotsReadAndSteerOnlyWhileAliveAndOfTheAskedClass)
{
  enterBare(1, true, false);
  auto* soldier = new Stander1(500, 1100, 128, 64, 40, 1, 5, 0);
  EnemyList.addActor(soldier);
  EnemyList.addActor(new Disc1(520, 1100, 128, 64, 40, 1, 6));
  reserve(7);

  EXPECT_EQ(steer(5), soldier);
  EXPECT_EQ(steerAs<Stander1>(5), soldier);
  EXPECT_EQ(steerAs<Stander1>(6), nullptr) << "a Disc1 is never steered as a Stander1";
  EXPECT_EQ(steer(7), nullptr) << "reserved, no enemy yet";
  EXPECT_TRUE(slotAlive(7));
  // Slots 5 and 6 hold enemies and 7 is only reserved, yet it counts as alive; 8 is empty, giving
  // 3.
  EXPECT_EQ(aliveSum({5, 6, 7, 8}), 3);
  EXPECT_EQ(aliveInRange(5, 8), 3);
  EXPECT_FALSE(done({5, 8}));

  ASSERT_TRUE(lose(5));
  EXPECT_EQ(steer(5), nullptr) << "a slot whose enemy is gone";
  EXPECT_TRUE(done({5, 8}));
  EXPECT_FALSE(beaten({5}));
  // Not alive, beaten, no actor: what tells this slot from the lost one in 5.
  EnemyInfo[8] = {0, 1, nullptr};
  EXPECT_TRUE(beaten({8}));
  EXPECT_FALSE(beaten({5, 8})) << "one lost enemy forfeits a reward that needs all beaten";
}

TEST_F(ScriptSlots, SlotsOutsideTheTableReadNotAliveAndAreNeverWritten)
{
  clearEnemyInfo();
  for (int slot : {0, 100, 101, -1}) {
    SCOPED_TRACE(slot);
    reserve(slot);
    EXPECT_FALSE(slotAlive(slot));
    EXPECT_FALSE(slotBeaten(slot));
    EXPECT_EQ(steer(slot), nullptr);
    // A wait on such a slot is over at once instead of blocking its scene for good.
    EXPECT_TRUE(done({slot}));
    EXPECT_EQ(aliveSum({slot}), 0);
  }
  for (const ENEMYINFO& info : EnemyInfo) {
    EXPECT_EQ(info.alive, 0);
    EXPECT_EQ(info.actor, nullptr);
  }
}

// An effect that is over after one tick.
class OneTick : public Effectactor {
 public:
  // Returning 0 makes the list delete the effect in its first tick, leaving the test a stale
  // pointer.
  char process() override { return 0; }
  void show() override {}
};

TEST_F(ScriptSlots, AKeptPointerIsUsedOnlyWhileItsObjectIsListed)
{
  enterBare(1, true, false);
  auto* flash = new OneTick;
  EffectList.addActor(flash);
  EXPECT_TRUE(listed(EffectList, flash));
  EXPECT_EQ(listedAs<OneTick>(EffectList, static_cast<Effectactor*>(flash)), flash);
  EXPECT_FALSE(listed(ItemList, static_cast<Itemactor*>(nullptr)));
  tick();
  // Only compared, never read: ASan reports any read of the freed object.
  EXPECT_FALSE(listed(EffectList, flash));
  EXPECT_EQ(listedAs<OneTick>(EffectList, static_cast<Effectactor*>(flash)), nullptr);
}

}  // namespace

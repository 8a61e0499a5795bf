// The respawners of the nut, the bolts and the piano: each warns 25 ticks before it brings its
// enemy back with the arguments it was made with, the slot included.
#include <gtest/gtest.h>

#include "enemies/bolts/bolt1.h"
#include "enemies/bolts/nut1.h"
#include "enemies/piano/piano.h"
#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "tests/enemies/bolts/bolts_fixture.h"

namespace {

class Respawners : public bolttest::BoltsTest {
 protected:
  // Runs the respawner from the warning on; the enemy it brought, after how many calls.
  template <class Control, class E>
  E* bringBack(int slot, int& calls) {
    ControlList.addControl(new Control(320, 100, 128, 64, 40, 0, slot, RespawnWarningCount));
    calls = 0;
    while (ControlList.head != nullptr && calls < 40) {
      ControlList.processList();
      ++calls;
    }
    return dynamic_cast<E*>(EnemyList.head);
  }
};

TEST_F(Respawners, EachBringsItsEnemyBackWithItsArgumentsAndSlot) {
  heroOne(900, 100);
  int calls = 0;
  const auto check = [&](Enemy* e, int slot) {
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(calls, 27);
    EXPECT_EQ(e->X, 320);
    EXPECT_EQ(e->WalkSpeedX, 128);
    EXPECT_EQ(e->InfoSlot, slot);
    EXPECT_EQ(slot == 0, e->Respawner != nullptr);  // a slotless one brings its own respawner again
    if (slot > 0) {
      EXPECT_EQ(EnemyInfo[slot].actor, e);
    }
    EnemyList.delList();
  };
  for (int slot : {0, 11}) {
    SCOPED_TRACE(slot);
    check(bringBack<ControlNut1, Nut1>(slot, calls), slot);
    check(bringBack<ControlBolt1, Bolt1>(slot, calls), slot);
    check(bringBack<ControlPiano, Piano>(slot, calls), slot);
    Enemy* f = bringBack<ControlSummonBolt, SummonBolt>(slot, calls);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->HP, 40);  // the spare argument is a follower's hit points
    check(f, slot);
  }
}

}  // namespace

// Ground for the nut, bolt and piano tests: the enemy kit's floor and heroes, with enemy frame
// set 3 loaded from the same frames and a hero placed where the enemies' blows land.
#pragma once

#include "tests/enemies/kit_fixture.h"

namespace bolttest {

class BoltsTest : public enemytest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    loadMFMFrames2(0, &Enemy3FrameInfo, &Enemy3Frame);
  }
  void TearDown() override {
    freeEnemy3Frames();
    KitTest::TearDown();
  }

  // Puts `hero` where a blow of `enemy` facing right lands.
  template <class Hero>
  static void inFrontOf(const Enemy& enemy, Hero& hero) {
    hero.X = enemy.X + enemytest::kHotDx - 4 + 10;
    hero.Y = enemy.Y;
  }
  // The sample (by its length) on the channel last started, 0 when none plays.
  static int lastSound() { return playing(Channel); }
};

}  // namespace bolttest

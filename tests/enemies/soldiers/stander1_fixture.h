// The model soldier on the kit's ground, as its tests make it: thinking (30) on the floor, its
// first fall over.
#pragma once

#include "enemies/soldiers/stander1.h"
#include "tests/enemies/kit_fixture.h"

namespace soldiertest {

inline Stander1* thinkingSoldier(int x, int y = 100, int slot = 1, char strong = 0) {
  auto* s = new Stander1(x, y, 128, 64, 40, 0, slot, strong);
  s->CurState = 30;
  s->InAir = 0;
  return s;
}

class Stander1Fixture : public enemytest::KitTest {
 protected:
  static Stander1* soldier(int x, int y = 100, int slot = 1, char strong = 0) {
    return thinkingSoldier(x, y, slot, strong);
  }
  // Ticks while the soldier stays in `state`; the number of ticks it stayed.
  static int ticksIn(Stander1*& s, char state, int limit) {
    int n = 0;
    while (n < limit && s->CurState == state) {
      EXPECT_TRUE(tick(s));
      if (s == nullptr) break;
      ++n;
    }
    return n;
  }
};

}  // namespace soldiertest

// The hero world for the blows: hero 1 or 2 standing at (100, 60) on the floor at 40, enemy
// doubles placed relative to it. Every body frame has two parts: the last (the fist of
// scanAttack) 20 rows above the feet at the hero's x, the one before 40 rows up and 8 behind.
#pragma once

#include <memory>

#include "tests/heroes/move_fixture.h"

namespace hero_test {

class HeroAttacks : public HeroMoves {
 protected:
  static constexpr int HX = 100, HY = 60;

  // An enemy double on `list` at dx from the hero, standing on the floor.
  fakes::EnemyDouble* target(int dx, ActorProcesslist& list = EnemyList, int dy = 0, int z = Floor)
  {
    auto* e = new fakes::EnemyDouble(HX + dx, HY + dy, z);
    list.addActor(e);
    return e;
  }
};

}  // namespace hero_test

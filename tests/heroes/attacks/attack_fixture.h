// The hero world for the blows: hero 1 or 2 standing at (100, 60) on the floor at 40, enemy
// doubles placed relative to it. Every body frame has two parts: the last (the fist of
// scanAttack) 20 rows above the feet at the hero's x, the one before 40 rows up and 8 behind.
#pragma once

#include <memory>

#include "tests/heroes/move_fixture.h"
#include "objects/items/item_base.h"

namespace hero_test {

// An item lying on the floor, for the pick-up scan.
class HitScansItem : public ItemBase {
 public:
  HitScansItem(int x, int y, int z, char state, unsigned char k)
  {
    X = x;
    Y = y;
    Z = z;
    CurState = state;
    kind = k;
  }
  char process() override { return 1; }
  void show() override {}
};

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
  // Frames with the letters held while the hero stays in `state`; the frames played.
  int playWhile(Player* h, const char* held, char state, int limit = 400)
  {
    int n = 0;
    while (h->CurState == state && n < limit) play(h, held), ++n;
    return n;
  }
  // Enters `state` at tick 0 as its entry point would.
  static void enter(Player* h, char state)
  {
    h->CurState = state;
    h->AttackCount = 0;
    h->ActCount = 0;
    h->AttackHeld = 1;
    h->AttackHit = 0;
    h->setNormalEnemy();
  }
};

}  // namespace hero_test

// An enemy double that can be grabbed, as a grabbable enemy keeps its side of the hold: held
// (80) it stands 20 pixels in front of its holder and breaks free after 200 ticks; kneed (72) it
// returns to the hold after 32 ticks, or goes down (52) at its tick 9 when its hit points are
// gone and tells the holder to stand; each blow and throw blow is recorded.
#pragma once

#include <vector>

#include "enemies/enemy.h"
#include "tests/engine/actor_fakes.h"

namespace hero_test {

// An enemy (deleting it clears the holder's link, as every enemy's does) that records the blows
// and the throw blows it takes.
class GrabDouble : public Enemy {
 public:
  using Blow = fakes::EnemyDouble::Blow;
  struct Throw {
    char power, kind;
    bool operator==(const Throw&) const = default;
  };

  GrabDouble(int x, int y, int z, int hp = 100)
  {
    fakes::setHeroSizedBody(*this, x, y, z);
    HittableBy1 = HittableBy2 = 1;
    HP = hp;
  }
  void show() override {}

  char process() override
  {
    if (gone) return 0;
    if (NextState != 0) {
      CurState = NextState;
      NextState = 0;
      StateTime = 0;
    } else {
      StateTime += 1;
    }
    if (CurState == 80 && Partner != nullptr) {
      X = Partner->X + (Partner->Flip == 1 ? -20 : 20);
      Y = Partner->Y;
      if (StateTime > 200) {
        CurState = 30;
        rearm();
        Partner->CurState = 2;
      }
    }
    if (CurState == 72) {
      if (StateTime == 9 && HP <= 0) {
        CurState = 52;
        if (Partner != nullptr) Partner->NextState = 1;
      } else if (StateTime >= 32) {
        CurState = 80;
        StateTime = 0;
        rearm();
      }
    }
    return 1;
  }

  char setAttacked(char power, char facing, char kind) override
  {
    blows.push_back({power, facing, kind});
    HittableBy1 = HittableBy2 = 0;
    return power;
  }
  char setThrowAttacked(char power, char kind) override
  {
    throws.push_back({power, kind});
    return Realactor::setThrowAttacked(power, kind);
  }

  std::vector<Blow> blows;
  std::vector<Throw> throws;
  bool gone = false;  // its list deletes it at its next turn

 private:
  void rearm()
  {
    Attribute = 1;
    HittableBy1 = HittableBy2 = 1;
  }
};

}  // namespace hero_test

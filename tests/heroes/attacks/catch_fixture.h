// The hero world for the grab and the finishers: an enemy double that can be grabbed, as a grabbable enemy keeps its side of the hold: held
// (80) it stands 20 pixels in front of its holder and breaks free after 200 ticks; kneed (72) it
// returns to the hold after 32 ticks, or goes down (52) at its tick 9 when its hit points are
// gone and tells the holder to stand; each throw blow is recorded.
#pragma once

#include <set>
#include <type_traits>
#include <vector>

#include "enemies/enemy.h"
#include "tests/heroes/attacks/attack_fixture.h"
#include "world/effects/damage_number.h"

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

class HeroCatch : public HeroAttacks {
 protected:
  // A hero of the given level class standing at (HX, HY), the keys up.
  template <class Level>
  Player* levelHero()
  {
    constexpr int index = std::is_base_of_v<PlayerCPU, Level> ? 1 : 2;
    dropHero(index);
    Player* h;
    if constexpr (index == 1) h = standing(makeCPU<Level>(HX, HY), HX, HY);
    else h = standing(makeFAN<Level>(HX, HY), HX, HY);
    keys(h, "");
    keys(h, "");
    return h;
  }

  // A grabbable double on EnemyList at dx from the hero.
  GrabDouble* grabbable(int dx, int hp = 100)
  {
    auto* e = new GrabDouble(HX + dx, HY, Floor, hp);
    EnemyList.addActor(e);
    return e;
  }

  // The hero walks into a double on its right (or left) until it holds it; the double.
  GrabDouble* grabbed(Player* h, bool right = true, int hp = 100)
  {
    GrabDouble* e = grabbable(right ? 26 : -26, hp);
    EXPECT_GT(playUntil(h, right ? "R" : "L", 41, 20), 0);
    return e;
  }
  // What the hero's heat will be once the gauge has taken in what is pending.
  static int heat(const Player* h) { return h->Heat + h->HeatDelta; }

  // The hero's own step alone, so that the effects it makes are seen where it made them.
  void heroStep(Player* h, const char* held)
  {
    keys(h, held);
    stepHeroes(nullptr);
  }

  struct Shown {
    int x, row, number;
    bool operator==(const Shown&) const = default;
  };
  // The damage numbers on EffectList, where they were asked for.
  static std::vector<Shown> numbers()
  {
    std::vector<Shown> shown;
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
      if (auto* n = dynamic_cast<EffectDamageNumber*>(e))
        shown.push_back({n->X / 256 + (n->Leftwards != 0 ? 12 : -12), n->Row / 256 + 12, n->Number});
    return shown;
  }

  // The samples sounding on any channel.
  static std::set<int> sounding()
  {
    std::set<int> slots;
    for (int c = 0; c < 16; ++c)
      if (int s = sampleOn(c); s >= 0) slots.insert(s);
    return slots;
  }
};

}  // namespace hero_test

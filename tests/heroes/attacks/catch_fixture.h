// The hero world for the grab and the finishers: the blows' world with grabbable enemy doubles,
// heroes of any level class, and what the hero showed and played.
#pragma once

#include <set>
#include <type_traits>
#include <vector>

#include "tests/heroes/attacks/attack_fixture.h"
#include "tests/heroes/attacks/grab_double.h"
#include "world/effects/damage_number.h"

namespace hero_test {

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

// The computer mouse of stage 6: walks with its animation and hops over steps, dashes at a far
// hero, strikes twice, and otherwise takes blows as the Motor does with its own limits. Its
// decisions come from the positions and the timer rather than the generator.
#pragma once

#include <tuple>

#include "enemies/motors/struck_reactions.h"
#include "objects/machines/respawner.h"

class Mouse : public StruckFamily {
 public:
  // Odds below 1 are taken as 1: the decision divides by them. `spare1` goes to the respawner.
  Mouse(int x, int y, char facing, int walkOdds, int attackOdds, int spare1, int spare2, int slot);

 protected:
  bool stateWork() override;
  HitRows hitRows() const override;
  const Reactions& reactions() const override;
  Realactor* walkTarget() override;
  bool landsBeaten() override { return die(); }

 private:
  void decide();
  void walk();
  void jump();
  void dashStart();
  void dashLoop();
  void dashEnd();
  void attack1();
  void attack2();
  // E_STAND on odd timer ticks and E_STAND2 on even ones, or the other way round.
  char idleByTimer(bool standOnOdd) const;
};

// Brings a Mouse back with zeros for its sixth and seventh arguments.
struct ControlMouseMapping {
  using Stored = std::tuple<int, int, char, int, int, int, int, int>;
  static constexpr std::size_t CountAt = 8;
  static Realactor* build(const Stored& s) {
    return new Mouse(std::get<0>(s), std::get<1>(s), std::get<2>(s), std::get<3>(s), std::get<4>(s), 0, 0,
                     std::get<7>(s));
  }
  static ActorProcesslist& list() { return EnemyList; }
};
using ControlMouse = Respawner<ControlMouseMapping>;

// The electric motor of stages 3 and 4: walks up to a hero, swings a heavy blow, a power-and-spin
// attack and (the tougher variant 0) a jab, and explodes when beaten. Variant 1 has fewer hit
// points, hits one point harder, idles differently and has no jab.
#pragma once

#include "enemies/motors/struck_reactions.h"
#include "objects/machines/respawner.h"

// The motor's frame runs and the frames its blows land through. Whoever watches a motor times
// its next move by them: it picks one as its stand, walk or swing runs out.
namespace motorruns {
inline constexpr FrameRun STAND{25, 33, 3}, BSTAND2{1139, 141, 2}, WALK{0, 24, 2}, ATTACK1{130, 135, 1},
    ATTACK2{266, 105, 1}, ATTACK3{877, 82, 1};
inline constexpr int FS_HEAVYATTACK = 178, FE_HEAVYATTACK = 232, FS_POWERATTACK = 300, FE_POWERATTACK = 303,
                     FE_SPINATTACK = 347, FE_LIGHTATTACK = 949;
}  // namespace motorruns

class Motor : public StruckFamily {
 public:
  // `spare1` is only handed on to the respawner; `spare2` is not used.
  Motor(int x, int y, char facing, int walkOdds, int attackOdds, int spare1, int spare2, int slot, char variant);

  char Variant = 0;
  int LightLimit = 7;
  int HeavyLimit = 10;

  // How long each hit reaction holds it.
  const Reactions& reactions() const override;

 protected:
  bool stateWork() override;
  HitRows hitRows() const override { return {rows_, 0}; }

 private:
  void decide();
  void walk();
  void heavyAttack();
  void powerAndSpin();
  void jab();
  char idleState() const;

  FamilyHitRows rows_;
};

// Brings a Motor back: x, y, facing, walk odds, attack odds, spare 1, spare 2, slot, the count,
// then the variant.
using ControlMotor = Respawner<HandOnMapping<Motor, 8, 0, int, int, char, int, int, int, int, int, char>>;

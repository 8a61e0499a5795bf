// The electric motor of stages 3 and 4: walks up to a hero, swings a heavy blow, a power-and-spin
// attack and (the tougher variant 0) a jab, and explodes when beaten. Variant 1 has fewer hit
// points, hits one point harder, idles differently and has no jab.
#pragma once

#include "enemies/motors/struck_reactions.h"
#include "objects/machines/respawner.h"

class Motor : public StruckFamily {
 public:
  // `spare1` is only handed on to the respawner; `spare2` is not used.
  Motor(int x, int y, char facing, int walkOdds, int attackOdds, int spare1, int spare2, int slot, char variant);

  char Variant = 0;
  int LightLimit = 7;
  int HeavyLimit = 10;

 protected:
  bool stateWork() override;
  HitRows hitRows() const override { return {rows_, 0}; }
  const Reactions& reactions() const override;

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

// The propeller the motor boss throws: out along one curve, back along another, caught when the
// boss still waits for it, else it flies on and leaves the stage. It hurts the first hero it
// touches each tick.
#pragma once

#include "engine/actors/actors.h"

class Prop : public Effectactor {
 public:
  // The thrower's position and facing; a thrower at z 0 launches it above the floor under it.
  Prop(int x, int y, int z, char facing);

  char process() override;
  void show() override;
  char scanAttack();

  char phase = 100;  // 100 out, 101 back, 102 lost
  int z = 0;
  int soundCount = 0;
  int fixedX = 0, fixedZ = 0;
  int dx = 0, dz = 0;
};

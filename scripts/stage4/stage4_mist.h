// Stage 4's mist: wisps that drift sideways across the view, recolouring what lies under them,
// kept topped up by their control as they drift off.
#pragma once

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"

// The wisps alive.
extern int MistCount;

class ControlMist : public Enemycontrol {
 public:
  ControlMist();
  char process() override;
};

class Mist : public Effectactor {
 public:
  Mist(int x, int y);
  char process() override;
  void show() override;

  int FixedX;  // x in 1/256 pixels
  int Vel;     // 1/256 pixels a tick, negative to the left
  int Row;     // the screen row it is drawn at
};

// Loose rubbish on the floor of the early stages: kicked along hand-made flight curves by heroes
// walking or running into it and by enemies in their push states, stopped by walls, carried by
// conveyors while at rest and lost in pits.
#pragma once

#include "engine/actors/actors.h"

class Trash1 : public Effectactor {
 public:
  Trash1(int x, int y, int look, char flip);
  char process() override;
  void show() override;

  // Looks for a pusher and sets the kick kind, flip and depth drift from it. 0 only when the
  // nearest pusher stands in the trash's own depth row; 1 otherwise, also when nobody pushed.
  char scanWind();

  char State = 5;         // 1 at rest, 3 walk-kicked, 4 run-kicked, 5 settling
  int FixedX, FixedY;     // 8.8
  int StepX = 0, StepY = 0;
  int Drift = 0;          // depth drift per tick, 8.8
  int Height, Floor;
  int Ticks = 0;          // ticks in the state
  int LookOffset;         // look x 430
  char Kick = 0;          // 0 none, 1 walk, 2 run
  char Moving = 0;        // set while a curve moves it; conveyors then leave it alone

 private:
  void flight(const short* xs, const short* ys, int n);
  // A kick's curve runs out after lastTick: the trash settles.
  void endFlight(int lastTick);
};

// The rolling capacitor of stage 2: an emitter on the slope flashes and releases capacitors that
// roll down the Z-map slope, fall over drops, bounce, knock heroes down while rolling, stop, blink
// out, or vanish once they fall below their lowest height. Both live on ItemList with states above
// the pick-up states, so no hero ever picks them up.
#pragma once

#include "objects/items/item_base.h"

class CreateRollingCondenser : public ItemBase {
 public:
  CreateRollingCondenser(int x, int y, int slope, int lowest, int period);
  char process() override;
  void show() override {}

  int Slope, Lowest, Period;
};

class RollingCondenser : public ItemBase {
 public:
  RollingCondenser(int x, int y, int row, int slope, int lowest);
  char process() override;
  void show() override;

  // Values in 8.8; Flip set rolls left.
  int Step = 0;
  int Speed = 0;
  int Momentum = 0;  // extra displacement built up on slopes
  int Slope;         // displacement per pixel of height difference
  int Friction = 15;
  int FixedX;
  int Row;           // the depth row of every floor look-up
  int Lowest;
  int FallSpeed = 0;

 private:
  void roll();
  void fall();
  void rise();
  void hitHeroes();
  int rollFrame() const;
};

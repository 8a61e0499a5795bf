// The banana of stage 4: waits, slides toward a hero over floor of its own height, trips a hero
// that walks into it, flies off in an arc, lies blinking and sets off again. Nothing beats it; a
// fall below the view is the only way out of play.
#pragma once

#include "enemies/enemy.h"

class Banana : public Enemy {
 public:
  Banana(int x, int y);

  char process() override;
  void show() override;
  // Picks the target hero and the heading toward it.
  void changeTarget();
  // The slip: the first live hero (hero 1 first) on its exact height in its box; 1 when one slipped.
  char scanAttack();

  int Heading = 0;
  int FallIndex = 0;
  char ReturnState = 0;
  char Landed = 0;

 private:
  // 0 when a fall has carried it below the view.
  char state();
  void slide();
  void turn();
  void flung();
  char fall();
  void startFall(int index);
};

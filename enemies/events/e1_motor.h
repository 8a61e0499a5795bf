// The motor of stage 0's island scene: its script makes it, wakes it and sends it off. It hovers,
// spins up, turns, flies to the island's landing point and at last flies out of the view. Nothing
// hurts it and it follows no hero.
#pragma once

#include "enemies/enemy.h"

// Height changes of a hovering motor, one every 4 ticks.
inline constexpr int MoveHeight[16] = {1, 1, 1, 0, 1, 0, 1, 0, 0, -1, 0, -1, 0, -1, -1, -1};

class E1_MOTOR : public Enemy {
 public:
  // A slot of 0 leaves the motor out of EnemyInfo.
  E1_MOTOR(int x, int y, int slot);
  char process() override;
  void show() override;

  int TargetX = 1485, TargetY = 1135;
  int Unused[4] = {};

 private:
  void hover();
  void flyToTarget();
  // 0 once it has flown out of the view.
  char flyOff();
  void change(char state);
};

// The script of boss stage 2: it builds the motor boss, walks the heroes in, plays the intro
// talk, starts the fight, and once the boss is beaten places the heroes for the end talk, drives
// the boss's poses and its dissolve, hands out the special key and ends the stage when the
// rewards are collected.
#pragma once

#include "engine/actors/actors.h"

class ControlMotorBoss : public Effectactor {
 public:
  explicit ControlMotorBoss(int slot);

  char process() override;
  void show() override;

  // The boss is reached through its EnemyInfo slot only: it removes itself at the end of its
  // dissolve, and no pointer to it (or to the key, which the item list deletes) is kept.
  int slot;
  char step = 0;
  char cpuCount = 0, fanCount = 0;
  char line = 0;  // the talk line in steps 5 and 9; the fade's phase in step 8
  int mark1X = 31, mark1Y = 374, mark2X = 80, mark2Y = 374;
  int viewTargetX = 0, viewTargetY = 184;

 private:
  void placeHeroes();
};

// 1 while a gem or the special key still lies on ItemList.
char ControlItemRemain();

// The scripts of boss stage 3: the dripping corridor with its three roach waves, the roach waves
// of the fight, the intro talk that starts the machine and the end that follows the last break.
#pragma once

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"

class WaterDrop : public Effectactor {
 public:
  WaterDrop(int x, int y, int period);
  char process() override;
  void show() override;

  char State = 0;  // 0 falling, 1 splash, 2 waiting
  int Height = 500;
  int StartHeight = 500;
  int Period;
};

// The corridor: releases the three waves as the view advances and opens the way to the machine
// once all nine roaches are beaten.
class Control1Boss3 : public Enemycontrol {
 public:
  Control1Boss3();
  char process() override;

  char Wave[3] = {1, 1, 1};
  int Stranded[10] = {};  // per slot: the ticks its roach has stood stranded out of reach
};

// A wave of four roaches dropping in during the fight, with energy items for the heroes.
class CreateRoach : public Enemycontrol {
 public:
  explicit CreateRoach(char variant) : Variant(variant) {}
  char process() override;

  char Variant;
};

// The heroes walked to their marks, the camera on the machine, the talk that switches it on.
class Control2Boss3 : public Enemycontrol {
 public:
  char process() override;

  char TalkStep = 0;
  char Done = 0;

 private:
  void talk();
};

// The picture turns red, the machine blows up, everything freezes and fades, stage 4 follows.
class ControlEndBoss3 : public Enemycontrol {
 public:
  ControlEndBoss3();
  char process() override;

  unsigned char RedPalette[768];
  short Volume;

 private:
  void explosions(int t);
};

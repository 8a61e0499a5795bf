// Stage 6's remaining scripts: the hidden treasure, the two ambushes, the hidden bonus, the
// trigger of the calm snowfall and the warp platform to the boss-4 stage. Each is rebuilt on every
// visit; what has been done is kept only in Stage6SAVE.
#pragma once

#include "engine/actors/enemy_control.h"

// The low strip at the left edge: a punch there gives a drop, provided the hero stood still since
// its last one; at most 20 drops. counter: the drops made.
class Stage6Control1 : public Enemycontrol {
 public:
  char process() override;

  char CPUReady = 1, FANReady = 1;
};

// The mouse ambush once the view reaches the upper right; the power glove when its mouse is gone.
// counter: 0 before the ambush, 1 after.
class Stage6Control2 : public Enemycontrol {
 public:
  char process() override;

  int Slot = 1;
};

// The walking-bomb ambush with its supplies, once the view reaches the upper left.
class Stage6Control4 : public Enemycontrol {
 public:
  // spare is kept as the placement passes it and never read.
  Stage6Control4(int firstSlot, int spare) : FirstSlot(firstSlot), Spare(spare) {}
  char process() override;

  int FirstSlot;
  int Spare;
};

// The hidden bonus: a hero standing on its spot finds it.
class Stage6Control5 : public Enemycontrol {
 public:
  char process() override;
};

// The calm snowfall starts as soon as either rock of the lower passage is broken.
class Stage6Control6 : public Enemycontrol {
 public:
  char process() override;
};

// The warp platform: a hero standing on it at its height warps to the boss-4 stage.
class ControlWarp_Ruzidozi : public Enemycontrol {
 public:
  char process() override;

  int Left = 590, Top = 1145, Right = 635, Bottom = 1165;
  int Height = 1311;
  int Taken = 0;  // the hero taken in the last tick, until it is seen warping
};

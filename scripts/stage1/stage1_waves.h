// The fixed enemy waves of stages 0 and 1: each places its enemies in their slots, waits until
// they are done and leaves items and respawners so that the area keeps a trickle of enemies.
#pragma once

#include "engine/actors/enemy_control.h"

// The brawler by the first conveyor: an energy item and its respawner once it is gone.
class Control1Stage1 : public Enemycontrol {
 public:
  explicit Control1Stage1(int slot);
  char process() override;

  int Slot;
};

// The two tracers by the jail: a sparkle and the big gem when both were beaten (once a game),
// then their respawners either way.
class Control2Stage1 : public Enemycontrol {
 public:
  Control2Stage1(int slotA, int slotB);
  char process() override;

  int SlotA, SlotB;
};

// The disc thrower of stage 0; two soldiers come in its place.
class Control3Stage1 : public Enemycontrol {
 public:
  Control3Stage1(int slotA, int slotB, int slotC);
  char process() override;

  int SlotA, SlotB, SlotC;
};

// Stage 0's two-part wave: three soldiers, then three brawlers in reserved slots as soon as two
// soldiers are done, then respawners and items once the brawlers are done.
class Control4Stage1 : public Enemycontrol {
 public:
  enum : char { WAVE4_SECOND = 0, WAVE4_FIRST = 1 };
  Control4Stage1(int slotA, int slotB, int slotC, int slotD, int slotE, int slotF);
  char process() override;

  int SlotA, SlotB, SlotC, SlotD, SlotE, SlotF;
  char Phase = WAVE4_FIRST;
};

// The disc thrower of stage 1; its respawner once it is gone.
class Control6Stage1 : public Enemycontrol {
 public:
  explicit Control6Stage1(int slot);
  char process() override;

  int Slot;
};

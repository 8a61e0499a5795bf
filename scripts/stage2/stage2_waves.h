// The fixed enemy waves of stage 2.
#pragma once

#include "engine/actors/enemy_control.h"

// Two condensers guard the jump shoes; the shoes come once both are gone, however they went.
class Control1Stage2 : public Enemycontrol {
 public:
  Control1Stage2(int slotA, int slotB);
  char process() override;

  int SlotA, SlotB;
};

// Three brawlers in the lower hall, on every visit, once the view has come down to them; an
// energy item and a mine when all three were beaten.
class Control3Stage2 : public Enemycontrol {
 public:
  enum : char { WAVE3S2_WAIT_VIEW = 0, WAVE3S2_FIGHT = 1 };
  Control3Stage2(int slotA, int slotB, int slotC);
  char process() override;

  int SlotA, SlotB, SlotC;
  char Phase = WAVE3S2_WAIT_VIEW;
};

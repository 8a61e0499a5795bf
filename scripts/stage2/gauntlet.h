// The electric-fence arena of stage 2: six posts rise round it, four waves of four enemies come
// into four watched slots while the view stays on the arena, and every hero or watched enemy that
// touches the fence is thrown back with a flash of the side it touched.
#pragma once

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"

// One post of the fence: it rises, crackles while the fight lasts and sinks when told.
class ElectricBar : public Effectactor {
 public:
  enum : char { BAR_RISING = 1, BAR_LIVE = 2, BAR_SINKING = 4 };
  ElectricBar(int x, int y, int screenRow);
  char process() override;
  void show() override;

  char State = BAR_RISING;
  char Command = 0;  // a state to enter at the next tick
  int ScreenRow;
};

// The posts' shadows, drawn beneath them until the fight is over.
class ElectricBarShadow : public Effectactor {
 public:
  ElectricBarShadow();
  char process() override { return Done == 0 ? 1 : 0; }
  void show() override;

  char Done = 0;
};

class Control2Stage2 : public Enemycontrol {
 public:
  enum : char {
    GAUNTLET_IDLE = 0,
    GAUNTLET_TEST = 1,
    GAUNTLET_WAVE1 = 2,
    GAUNTLET_WAVE2 = 3,
    GAUNTLET_WAVE3 = 4,
    GAUNTLET_WAVE4 = 5,
    GAUNTLET_LAST = 6,
    GAUNTLET_END = 7,
  };
  struct Range {
    int left, right;
  };

  Control2Stage2(int slotA, int slotB, int slotC, int slotD);
  char process() override;

  int Clock = 0;
  char Phase = GAUNTLET_IDLE;
  char CPUSide = 0, FANSide = 0;
  int SlotA, SlotB, SlotC, SlotD;
  ElectricBar* Bars[6];
  ElectricBarShadow* Shadow;
  int FenceY[6] = {928, 941, 955, 969, 983, 997};
  Range Band[5] = {{597, 743}, {580, 762}, {570, 775}, {580, 762}, {597, 743}};

 private:
  // The side (1 to 6) a point at depth d and x touches, 0 inside the arena.
  int sideAt(int x, int d) const;
  void warnings() const;
  void sendWave();
  void fenceHeroes();
  void fenceEnemies() const;
};

// The flash along side 1 to 6 of the fence, with its crackle.
void flashFenceSide(int side);

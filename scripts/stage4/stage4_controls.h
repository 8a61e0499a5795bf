// Stage 4's control scripts: the heroes' Gcpus, the pits, the telephone card, the enemy waves that
// guard the way and its statues, and the cave-in that greets heroes coming back from the cave.
#pragma once

#include "engine/actors/enemy_control.h"

class Gcpu;
class Statue;

// One Gcpu bound to each live hero, awake only while the view is in the band above the cliffs.
class Control1Stage4 : public Enemycontrol {
 public:
  Control1Stage4();
  char process() override;

  // Written only while they are still in EnemyList: a Gcpu leaves by itself when its hero goes.
  Gcpu* GcpuCPU = nullptr;
  Gcpu* GcpuFAN = nullptr;
};

// The two pits of the lower left: a hero low in one of them dies.
class Control2Stage4 : public Enemycontrol {
 public:
  char process() override;
};

// The telephone card drops once a hero has passed x 1240.
class Control3Stage4 : public Enemycontrol {
 public:
  char process() override;
};

// The first wave, then two follow-ups: one when its Motor is gone, one when its second Stander1 is.
class Control4Stage4 : public Enemycontrol {
 public:
  char process() override;

  char Phase = 0;
  char WaitA = 1, WaitB = 1;
  int FirstSlot = 1;
  int Spare = 6;  // stored by the placement, never read
};

// What the two statue waves share: a statue that blocks the way until the wave's first enemy is
// gone, and a banana where each of the others fell.
class StatueWave : public Enemycontrol {
 public:
  char Phase = 0;
  char SlotWait[4] = {1, 1, 1, 1};
  int FirstSlot;
  int Spare;  // the second slot number the placement passes, never read
  Statue* TheStatue;

 protected:
  struct Spot {
    int x, y;
  };
  StatueWave(int firstSlot, int spare, Statue* statue);
  // Each watched slot s + k that has ended is handled once: k 0 by `first`, the others by a
  // banana at bananas[k - 1].
  template <class First>
  void watch(int slots, const Spot* bananas, First first);
  void openStatue();
};

class Control6Stage4 : public StatueWave {
 public:
  Control6Stage4(int firstSlot, int spare);
  char process() override;
};

class Control7Stage4 : public StatueWave {
 public:
  Control7Stage4(int firstSlot, int spare);
  char process() override;
};

// The wave after the talk scene: a warning flash and a statue at once, the wave when the view
// comes up, and only its Stander1 is watched.
class Control9Stage4 : public Enemycontrol {
 public:
  explicit Control9Stage4(int slot);
  char process() override;

  char Phase = 0;
  int Slot;
  Statue* TheStatue;
};

// One guard in front of a statue.
class Control10Stage4 : public Enemycontrol {
 public:
  explicit Control10Stage4(int slot);
  char process() override;

  int Slot;
  Statue* TheStatue;
};

// Shakes and falling rocks; at the end every live hero loses a third of its energy.
class ControlCaveStage4 : public Enemycontrol {
 public:
  char process() override;
};

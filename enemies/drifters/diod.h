// The diodes: small floating enemies in four colours that drift over their floor, aim at a hero,
// burst when they touch one (or are landed on, bombed, boxed in or told to) and never count as
// beaten. One body, constructor, touch test and drawing; each colour moves its own way.
#pragma once

#include "enemies/enemy.h"
#include "objects/machines/respawner.h"

class Diod : public Enemy {
 public:
  // height 0: on the floor, waiting; else dropping in from that height (from 10 above a floor
  // that is not below it). Slot 0 keeps a ControlDiod that brings the same colour back.
  Diod(int x, int y, int height, int slot, char colour);

  char process() override = 0;
  void show() override;

  // The touch test: each live hero in the box takes 10; 1 when at least one was touched.
  char scanAttack();

  int ActCount = 0;  // ticks in the current state
  int Heading = 0;   // row of DiodAccel that WalkSpeedX/Y hold
  char HomeState = 1;
  char Colour = 0;   // 0 red, 1 purple, 2 blue, 3 grey

 protected:
  // One tick: the pending state, the state's work, the common tail; 0 once the burst is over.
  char runTick();
  // The colour's own free states (wait, drift, dash); they hold while the game is paused.
  virtual void freeState() = 0;

  void enter(char state);
  void aim();
  // The drift step by WalkSpeedX/Y; false (and no motion) when its floor is not level.
  bool stepLevel();
  Realactor* target() const;
  // The target within `reach` in x; in reach also at the diode's height.
  bool targetInX(int reach) const;
  bool targetInReach(int reach) const;
  // One drift tick of red, purple and blue; true when the last drift frame's chance came up
  // (the step is taken either way).
  bool driftTick();
  void waitState();
  void turnState();

 private:
  void dropInState();
  bool burstState();
  void thunderState();
};

// Red and purple: after their drift they may lock a hero's position and dash at it.
class DashingDiod : public Diod {
 public:
  using Diod::Diod;
  int DashX = 0, DashY = 0;

 protected:
  void freeState() override;

 private:
  void driftState();
  void dashState();
};

class DiodRed final : public DashingDiod {
 public:
  using DashingDiod::DashingDiod;
  char process() override { return runTick(); }
};

class DiodPurple final : public DashingDiod {
 public:
  using DashingDiod::DashingDiod;
  char process() override { return runTick(); }
};

// Blue re-aims at the end of its drift.
class DiodBlue final : public Diod {
 public:
  using Diod::Diod;
  char process() override { return runTick(); }

 protected:
  void freeState() override;
};

// Grey turns aside from a hero in reach, or re-aims, halfway through its drift.
class DiodGrey final : public Diod {
 public:
  using Diod::Diod;
  char process() override { return runTick(); }

 protected:
  void freeState() override;

 private:
  void driftState();
};

// The diode of colour code 0 to 3 (red and purple with no locked point), nullptr for any other.
Diod* makeDiod(char colour, int x, int y, int height, int slot);

// Brings a diode back: x, y, height, slot, colour, then the count; on Enemy2List.
struct ControlDiodMapping {
  using Stored = std::tuple<int, int, int, int, char>;
  static constexpr std::size_t CountAt = 5;
  static Realactor* build(const Stored& s);
  static ActorProcesslist& list() { return Enemy2List; }
};
using ControlDiod = Respawner<ControlDiodMapping>;

// The model soldier of stages 0, 1, 2 and 4: waits, thinks, walks up to its hero in short legs,
// dashes back and punches, runs at a distant hero, jumps small drops and walks round walls and
// away from pits. The strong variant of stage 4 hits harder and hardly rests.
#pragma once

#include "enemies/kit/soldier_base.h"
#include "world/machines/respawner.h"

class Stander1 : public SoldierBase {
 public:
  // `spare` is only handed on to the respawner; `ignored` is not used.
  Stander1(int x, int y, int speedX, int speedY, int spare, int ignored, int slot, char strong);

  // The punch against the target; the damage is the soldier's own whatever is passed.
  char scanAttack(char power, char kind);

 protected:
  void freeState() override;
  void enterAttack() override;
  HitTable hitTable() const override;

 private:
  void waitState();
  void stand1State();
  void stand2State();
  void thinkState();
  void runState();
  void walkState();
  void detourState();
  void punchState();
  void backDashState();
  void jumpState();

  void engage(bool testDepth = true);
  void enterBackDash();
  void walkTo(int goalX, int goalY, char oldState);
  void jumpFromWalk();
  void changeTarget();
  void faceTarget(const Realactor& t) { Flip = t.X < X ? 1 : 0; }
  int thinkFrame() const;
};

// Brings a Stander1 back: x, y, speed x, speed y, spare, ignored, slot, strong, then the count.
using ControlStander1 = Respawner<CountLastMapping<Stander1, int, int, int, int, int, int, int, char>>;

// The chasing soldier of stages 1 and 2: Stander1's body, tables and reactions, but it walks
// straight at its hero on every tick it thinks, flanks it in three legs now and then and hardly
// ever stands still. It draws Stander1's frames from the run 1300 further on.
#pragma once

#include "enemies/soldiers/stander1.h"
#include "objects/machines/respawner.h"

class Tracer1 : public Stander1 {
 public:
  // `spare` is only handed on to the respawner; `ignored` is not used.
  Tracer1(int x, int y, int speedX, int speedY, int spare, int ignored, int slot);

 protected:
  void freeState() override;
  void waitState() override;
  void stand1State() override;
  void thinkState() override;
  void walkState() override;
  void punchState() override;
  void jumpLanded() override;
  void fallLanded() override;
  void thinkAfterRun() override { carrySpeeds(); }
  DetourLegs detourLegs() const override { return {10, 10, 30}; }

 private:
  void flankState();
  // The chase's step toward the target with its probes at the next position: walks off ledges,
  // slides along deep pits and high walls, jumps low steps unless a pit lies 30 ticks ahead.
  void chaseStep();
  void carrySpeeds() {
    CarryX = WalkSpeedX;
    CarryY = WalkSpeedY;
  }
  void thinkCarrying(char oldState);
};

// Brings a Tracer1 back: x, y, speed x, speed y, spare, ignored, slot, then the count.
class ControlTracer1 : public Respawner<CountLastMapping<Tracer1, int, int, int, int, int, int, int>> {
 public:
  using Respawner::Respawner;
};

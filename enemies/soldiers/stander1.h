// The model soldier of stages 0, 1, 2 and 4: waits, thinks, walks up to its hero in short legs,
// dashes back and punches, runs at a distant hero, jumps small drops and walks round walls and
// away from pits. The strong variant of stage 4 hits harder and hardly rests.
#pragma once

#include "enemies/kit/soldier_base.h"
#include "objects/machines/respawner.h"

class Stander1 : public SoldierBase {
 public:
  // `spare` is only handed on to the respawner; `ignored` is not used.
  Stander1(int x, int y, int speedX, int speedY, int spare, int ignored, int slot, char strong);

  // The punch against the target; the damage is the soldier's own whatever is passed.
  char scanAttack(char power, char kind);

 protected:
  // What a soldier class built on this one sets for itself.
  struct Values {
    int hp, gems, firstFrame, punch;
    HitTable hits;
  };
  Stander1(int x, int y, int speedX, int speedY, int slot, Enemycontrol* respawner, const Values& values);

  void freeState() override;
  void enterAttack() override;
  HitTable hitTable() const override;

  virtual void waitState();
  virtual void stand1State();
  virtual void thinkState();
  virtual void walkState();
  virtual void punchState();
  // Where a jump that landed goes on.
  virtual void jumpLanded();
  // The run has come within reach at 25 pixels or more and thinks again.
  virtual void thinkAfterRun() {}
  // The three legs of the detour: back, down, forward.
  struct DetourLegs {
    int back, down, forward;
  };
  virtual DetourLegs detourLegs() const { return {30, 30, 50}; }

  // Within reach (and once the run has lasted long enough): punch or dash back, else think;
  // true when it did one of them. A punch after a back-dash remembers `from`.
  bool closeIn(char from);
  void swing();  // one tick of the punch, without the check that abandons it
  // The walk toward (GoalX, GoalY) at the carried speeds: true when the tick's walk is over,
  // arrived (back to OldState, which becomes `arrivedOld`) or engaging the target.
  bool walkLeg(char arrivedOld);
  void engage(bool testDepth = true);
  void walkTo(int goalX, int goalY, char oldState);
  void changeTarget();
  void faceTarget(const Realactor& t) { Flip = t.X < X ? 1 : 0; }
  int thinkFrame() const;

 private:
  void stand2State();
  void runState();
  void detourState();
  void backDashState();
  void jumpState();
  void enterBackDash();
  void jumpFromWalk();

  int punch_ = 3;
  HitTable hits_{2, 4};
};

// Brings a Stander1 back: x, y, speed x, speed y, spare, ignored, slot, strong, then the count.
using ControlStander1 = Respawner<CountLastMapping<Stander1, int, int, int, int, int, int, int, char>>;

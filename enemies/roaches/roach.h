// The cockroach of the boss-3 stage: dropped in from above into a slot of its creator, it waits,
// then scuttles in straight lines to a point beside the nearer hero, re-planning at random
// moments, and bites. A light hit makes it bite back once; it dies only on fixed ticks after a
// knock-down or a throw has landed.
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/table_drop.h"

class Roach : public Enemy {
 public:
  // z 0: waits on the floor; otherwise drops from z and then idles (biteFlag) or waits.
  // waitClass 1, 2, other: waits 70, 120, 170 ticks; speedClass 1, 2, other: fast to slow.
  Roach(int x, int y, int z, char waitClass, char speedClass, int slot, char biteFlag);

  char process() override;
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;

  // Chooses the target, a goal point beside it and the walking state (or the bite or strike).
  void setWalkState();
  char scanAttack(char power, char kind);

  int GoalX = 0, GoalY = 0;
  int ActCount = 0;  // ticks of the roach's own states; a committed hit state leaves it alone
  int DirX = 0, DirY = 0;
  int FallIndex = 0;
  int SpeedClass = 3;
  int WaitTime = 170;
  char ReturnState = 7;
  char AttackHit = 0;
  char Landed = 0;

 private:
  // One walking direction: its move, speed, sign and probe.
  struct Axis {
    int& move;
    int speed;
    int& dir;
    void (Enemy::*probe)();
  };
  // A step along the axis alone; refused, its move is dropped.
  bool step(Axis a);
  // The axis's step added to the one already taken; refused, its move is dropped.
  bool alsoStep(Axis a);
  void walkState();
  // Returns 0 when the roach has ended (dead or lost).
  char reactionState();
  void biteState(int frame, int from, int to, char power, int pause, int last);
  DropFields drop();
  void knockDownState(const KnockCourse& k);
  void recover(char state);
  void replanSometimes();
};

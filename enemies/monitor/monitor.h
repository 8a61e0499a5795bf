// The monitor of stage 7: it wanders in eight directions, pauses and idles, rushes at its target
// now and then, jumps up and drops down ledges, strikes at close range and throws its head from
// farther away. The head (MonHead) flies and bounces on EffectList, hurting the heroes it touches.
#pragma once

#include "engine/actors/actors.h"
#include "enemies/enemy.h"
#include "enemies/kit/table_drop.h"
#include "objects/machines/respawner.h"

class Monitor : public Enemy {
 public:
  // `spare` is only kept for the respawner that a monitor without a slot makes.
  Monitor(int x, int y, int spare, int slot);

  char process() override;
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;

  // Turns the heading one step (by TurnStep, 1 or 7).
  void nextDir();
  // Ledge tests on the last probes: nothing more than 43 higher, nothing more than 43 lower.
  char canJump();
  char canGoDown();
  // The nearer hero in x (hero 2 on a tie), or the one in play.
  void selectCurEnemy();
  // Points the heading at the target.
  void chaseCurEnemy();
  char scanAttack(char power, char kind);
  char scanAttack2(char power, char kind);

  // The target stands in front within striking reach: to state 9.
  bool strikeTest();
  // The target is more than 80 ahead: to state 8.
  bool throwTest();

  // Headings 0 to 7: east, then turning counter-clockwise on the screen by 45 degrees.
  static constexpr int DirX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  static constexpr int DirY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

  int HeadingX = -1, HeadingY = 0;
  int WanderCount = 0;
  int FallIndex = 0;
  char ReturnState = 0;
  char Landed = 0;
  int Heading = 0;
  int TurnStep = 1;
  int SpeedBonusX = 0, SpeedBonusY = 0;  // 8.8

 private:
  enum class Walk { Level, Dropped, Refused, Jumped, Blocked };
  Walk walk(int speedX, int speedY, bool settle);
  DropFields drop();
  DropFields walkDrop();
  void enter(char state);
  void thinkState();
  void rushState();
  void waitState();
  void idleState();
  void jumpState();
  void attackState();
  // Returns 0 when the monitor has ended.
  char reactionState();
  void knockDownState(const KnockCourse& k);
};

// A monitor without a slot comes back through this: x, y, spare, slot, then the count.
using ControlMonitor = Respawner<CountLastMapping<Monitor, int, int, int, int>>;

class MonHead : public Effectactor {
 public:
  // Thrown from height z, flying left when facing is set, rising by `lift` and moving
  // flySpeedX (8.8) in x and headingY pixels a tick in depth.
  MonHead(int x, int y, int z, char facing, int lift, int flySpeedX, int headingY);
  char process() override;
  void show() override;

  int Z = 0;
  int FloorHeight = 0;
  int StepY = 0;  // 8.8
  int FlyDirX = 1;
  int FlySpeedX = 0;  // 8.8
  int Lift = 0;
  int FixedX = 0, FixedY = 0;
  int FallTicks = 0;
  int AirTicks = 0;
  int FlySpeedY = 0;  // 8.8
};

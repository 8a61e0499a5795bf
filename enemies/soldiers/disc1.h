// The light hopping enemy of stages 0 to 2: stands and looks, runs at a hero 200 to 280 pixels
// away or walks to points beside it, strikes at close range, hops over walls, steps and gaps
// (crouch, arc, pause, second hop) and tries three escape moves when it is stuck.
#pragma once

#include "enemies/enemy.h"
#include "objects/machines/respawner.h"

class Disc1 : public Enemy {
 public:
  // `reserve` is only handed on to the respawner; `extra` is not read.
  Disc1(int x, int y, int speedX, int speedY, int reserve, int extra, int slot);

  char process() override;
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;

  char scanAttack(char power, char kind);
  void scanThrowAttacked();

  Realactor* target() const;

  unsigned char LandTick = 0;  // low byte of StateCount when the last hop landed
  char AttackHit = 0;
  char UnstickTry = 0;
  int JumpCount = 0;
  int FallSpeed = 0;
  int CarryX = 0, CarryY = 0;
  int GoalX = 0, GoalY = 0;

 private:
  // 0 when the enemy has left the game this tick.
  char runState();
  void standState();
  void hopState(const short* heights, bool second);
  char fallState(char self);
  void unstickState();
  void attackState();
  void thinkState();
  void runAtState();
  void walkState();
  void flinchState(bool fromBehind);
  void knockState(int firstFrame, const short* xs, const short* zs, int size, int landAfter, int fallAfter,
                  char standUp);
  void thrownState(int firstFrame, const short* xs, const short* zs, int size, bool forward, int landAfter,
                   int fallAfter, char standUp, int lateFallSpeed);
  void blownState();
  void launchedState();
  void catchHitState();
  void steppedState();
  void caughtState();
  char deadState();
  void standUpState(const short* table, int size, int firstFrame, int last, bool forward, bool loose);

  void enter(char state);
  void recover(bool testDepth);
  bool fallCheck(char into = 7);
  void fallToward(char landing, int speed);
  void stop();
  void walkTo(int goalX, int goalY, char oldState);
  void hop(char oldState, int carryYDivisor);
  void blockedRun();
  void blockedWalk();
  bool pushBlocked();
  char deadOr(char state) const;
};

// Brings a Disc1 back: x, y, speed x, speed y, reserve, extra, slot, then the count. A class of
// its own so that it shows under its name.
class ControlDisc1 : public Respawner<CountLastMapping<Disc1, int, int, int, int, int, int, int>> {
 public:
  using Respawner::Respawner;
};

// The second boss: a flying motor with a propeller it throws. It walks after its target, swipes
// on the ground, takes off to chase it in the air, drops Diods and bombs, counter-attacks after
// too many hits, and hunts a hero who hides on one of the arena's four high platforms. Beaten,
// it flies home and leaves the scene to the end script through its state numbers.
#pragma once

#include "enemies/enemy.h"

class MotorBoss : public Enemy {
 public:
  // (x, y, walk speeds in 8.8, two unused values, EnemyInfo slot or 0).
  MotorBoss(int x, int y, int speedX, int speedY, int unusedA, int unusedB, int slot);
  ~MotorBoss() override;

  char process() override;
  void show() override;
  char setAttacked(char damage, char facing, char kind) override;
  // Its retreat and climb over the back rows take it high above the heroes on the floor, out of
  // the lists' window: it must go on running there to come back down.
  bool runsOutsideView() const override { return true; }

  // The current frame's hot spot against the target hero; 1 on a hit.
  char scanAttack(char damage, char kind, char wide);
  // Which high platform (1 to 4) the target hero stands on; 0 for none.
  char IsInArea();

  char hitDone = 0;
  char platformArea = 0;
  char platformPhase = 0;
  int fallSpeed = 0;
  int carryX = 0;  // 8.8 dx kept through a fall
  int carryY = 0;  // 8.8 dy used when a move is blocked
  int targetX = 0, targetY = 0, targetZ = 0;
  int reactions = 0;  // hit reactions since the last counter-attack
  unsigned char* barImage = nullptr;

 private:
  void go(char state);
  void fall(char from, int speed);
  int moveXByte() const;
  int moveYByte() const;
  void pushedByMoveX();
  Realactor* hero();
  void faceHero();
  void facePoint(int x);
  void retarget();
  void groundCheck(char from);
  void groundStep(char state);
  void airMoveCheck();
  void middleFloor() { FloorHeight = FloorProbe[1]; }
  void cameraFollow(int stepY);
  bool airWindow();
  bool groundWindow();
  bool swing(int firstHit, int lastHit);
  void zToward(int target, int step);
  void flyToTarget(int speedScale);
  void summonDiod(int probeX, int probeY, int x, int y, char colour);
  void summonBomb(int x, int y, char direction);
  void commonReaction(int firstFrame, int lastTick, bool pushed, bool countsReaction);

  void stand();
  void idle(int firstFrame, int frames, int last, char from, char next, bool decides);
  void walk();
  void platformAttack();
  void retreat();
  void hover();
  void drops();
  void homecoming();
  bool dissolve();
  void handleState(bool& removed);
  void tail();

  bool moved_ = false;   // this tick's handler left its state
  bool frozen_ = false;  // this tick does not count in the state (a landed blow's pause)
};

// Clears the summoned Diods once the boss is beaten: every tenth tick each Diod still on
// Enemy2List is told to burn out, until the list is empty.
class ControlDiodKiller : public Enemycontrol {
 public:
  char process() override;
};

// The boss of boss stage 2's state numbers, for the scripts and the tests.
inline constexpr int MotorBossSlot = 10;

// The final boss: a flying enemy that never walks. It swings through the air, fires homing
// missiles, lands away from the heroes, throws small creatures at them or dashes across the
// arena, and takes off again. Below 40 energy it flies off, recharges to at most 480 and fights
// on with faster attacks; below 4 it floats, falls and is beaten, and the fight ends.
#pragma once

#include "enemies/enemy.h"

class Ocking : public Enemy {
 public:
  // Built only by the intro script; stored in BossOckPTR and added to EnemyList there.
  Ocking(int x, int y, int z);
  ~Ocking() override;

  // Always 1: the stage's steps run the boss themselves and end through EndFlag.
  char process() override;
  void show() override;
  char setAttacked(char damage, char facing, char kind) override;

  // The dash's body blow: hero 1 first, one hero at most per tick; 1 on a hit.
  char scanBodyAttack();
  // The flight's start, the landing plan and the choice of the hero to go for.
  void prepareFly();
  void prepareLand();
  void setTargetY();

  char barShown = 0;
  char phase = 0;           // 0 first energy bar, 1 after the recharge, 2 beaten
  char nextState = 0;       // entered when the current flight arrives
  char dashHit = 0;
  char swingDir = 0;        // 0 swinging to the right, 1 to the left
  char riseStep = 0;        // 0 rising, 1 sinking, 2 at the cruise row
  char flightFrameDir = 0;  // 1 the flight frames run upwards, 0 downwards
  char depthDir = 0;        // 0 none, 1 towards larger y, 2 towards smaller y
  int landHeight = 0;
  int throwCount = 0;
  int driftStep = 0;
  int hitsTaken = 0;        // since the last arrival of a flight
  char cpuPosed = 0, fanPosed = 0;
  unsigned char* barImage = nullptr;

 private:
  void runState();
  void fly(char then);
  void hit();
  void heavyHit();
  void flyAfterHit();
  void dash();
  void flight();
  void landing();
  void throwing();
  void lineUp();
  void victoryPoses();
  void phaseRecharge();
  void fall();
  void sound(int effect);
  int frameMove(int scale) const;
};

// The arena's centre line, the flights' cruise row and height.
constexpr int OckCentreX = 224, OckCruiseY = 190, OckCruiseZ = 410;

// The final boss while it is in play, set by its intro script; else null.
extern Ocking* BossOckPTR;

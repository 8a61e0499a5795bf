// The big return key of stage 7: it idles, walks after its hero, runs at it from afar, brakes and
// turns, and fights with two blows and a stomp that hurts every hero near it. It blocks one hit
// in three and strikes back at once.
#pragma once

#include "enemies/enemy.h"
#include "objects/machines/respawner.h"

class Enter : public Enemy {
 public:
  // `spare` is only handed on to the respawner, `ignored` is not used.
  Enter(int x, int y, int speedX, int speedY, int spare, int ignored, int slot);

  char process() override;
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;

  // The blow against the target only, from part `partFromEnd` counted from the end of the frame,
  // reaching `xReach` ahead, `heightReach` rows up and `depthReach` in depth. 1 on a hit.
  char scanAttack(char power, char kind, int partFromEnd, int xReach, int heightReach, int depthReach);
  char scanThrowAttacked();
  // The stomp's blast: every live hero close by that is not invulnerable takes `power`.
  void scanThunderAttack(char power);
  // The target hero for this tick, or nullptr when no hero is live.
  Realactor* target() const;

  char AttackHit = 0;
  int JumpCount = 0;
  int FallSpeed = 0;
  int CarryX = 0, CarryY = 0;  // 8.8: the commit's carried move, the walk's depth speed, the jump's
  int GoalX = 0, GoalY = 0;    // where the run heads for

 private:
  // The state's work; false when the Enter has left the game (dead or lost).
  bool stateWork();
  void go(char state);
  void face();
  void xByFrame();
  void zByFrame();
  // Each true when it fell (the state's work ends).
  bool dropCheck(char from, int carryX = 0);
  void fallTo(char from, int speed, int carryX, int carryY = 0);
  // Chooses a blow when the target stands close on its row; true when chosen.
  bool attackChoice(int middleChance);
  // The end of a recovery: a blow, else standing.
  void recover();
  void runTest();
  void standState();
  void thinkState();
  void runState();
  void turnState();
  void jumpState();
  void blowState(int firstFrame, int firstHit, int lastHit, char power, int last, char exitOld);
  void punchState();
  void knockState(int firstFrame, int landAfter, int fallAt, char standUp);
  void thrownState(int firstFrame, int landAfter, int scanBelow, char standUp);
  void standUpState(int firstFrame, int last);
  void thrownUpState();
  char kind() const;
};

// Brings an Enter back: x, y, speed x, speed y, spare, ignored, slot, then the count.
using ControlEnter = Respawner<CountLastMapping<Enter, int, int, int, int, int, int, int>>;

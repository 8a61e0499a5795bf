// The fourth boss: an armoured fighter in the snow. He poses, walks and runs after his target,
// punches a three-hit combination, strikes, guards and counters, fires volleys of rocket fists,
// leaps in a body slam, stamps a thunder blast and vanishes to reappear behind a hero. His armour
// takes the first 300 energy points at reduced damage and keeps him from being grabbed; below
// that he reacts like an ordinary enemy. Beaten, he hands over to the end script, which ends him
// with the final burst.
#pragma once

#include "enemies/enemy.h"

class RuzidoziBoss : public Enemy {
 public:
  // (x, y, walk speeds in 8.8, two unused values, EnemyInfo slot or 0).
  RuzidoziBoss(int x, int y, int speedX, int speedY, int unusedA, int unusedB, int slot);
  ~RuzidoziBoss() override;

  char process() override;
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;

  // The four blows against the target hero (the stamp against both); 1 on a hit.
  char scanAttack(char power, char kind, int n, int unusedW, int unusedH, int depth);
  char scanAttack2(char power, char kind, int offset, int width, int height, int depth);
  char scanDashAttack(char power, char kind, int unusedA, int unusedB, int depth);
  char scanThunderAttack(char damage);
  // The thrown body against the enemies and the hero that did not throw him.
  void scanThrowAttacked();

  char resumeState = 1;
  char phaseChangeDone = 0;
  unsigned char hitCount = 0;
  unsigned char hitLimit = 6;
  char defeated = 0;
  int jumpTicks = 0;
  int fallSpeed = 0;
  int volleyCount = 0;
  int savedDx = 0, savedDy = 0;  // 8.8
  unsigned char* barImage = nullptr;

 private:
  // States and their shared pieces; each returns false when process() is to hand back 0.
  bool runState();
  Realactor* target() const;
  void faceTarget();
  bool targetNear() const;
  int distX() const;
  int distY() const;
  void chooseNearest();
  void go(char state);
  void fall(char resume, int speed);
  void frameMove(int scale = 256);
  bool groundStep(char resume, int speed);
  bool attackGroundStep(char resume);
  void storeWalkSpeeds();
  void sound(int slot);
  void footprint(int rowOffset);
  bool escape();
  bool reactionEnd();
  // Counts the state's ticks up to `last`; true once they are past it.
  bool ticksOver(int last);
  // A reaction's end: the escape, the strike at a hero close by, else `next`.
  void endReaction(char next);
  void strike();
  void teleportBehind(char state, int distance, int frame);
  bool mediumStep(char resume);
  bool holdsForHit();
  // A flight by the frames after a heavy blow or a launch: he may land past `landAfter` into
  // `lie`, and still flying past 27 ticks he falls into it.
  enum class Flight { Flying, Landed, Fell };
  Flight flightStep(int landAfter, char lie);
  // The end of lying down: beaten he is defeated (118), else the reaction's end into `next`.
  void getUpOrDie(char next);

  void stand();
  void pose();
  void walk();
  void run();
  void obstacleJump();
  void fallState();
  void attack();
  void volley();
  void bodySlam();
  void stamp();
  void vanish();
  void hidden();
  void reappear();
  void armouredReaction();
  void phaseChange();
  void lightHit();
  void rollingReaction(int firstFrame, int lastTick);
  void heavyHit();
  void down();
  void held();
  void heldStruck();
  void thrown();
  void lyingAfterThrow();
  void bodyHit();
  void knockedAway();
  void launched();
  void lyingAfterLaunch();
  void defeatVanish();
  void defeatReappear();
  bool finalBurst();
  void scriptPose();
};


// The boss of the boss-4 stage while it is in play, set by the stage's script; else null.
extern RuzidoziBoss* MegaPTR;

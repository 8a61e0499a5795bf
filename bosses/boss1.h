// The first boss: a heavy walker with punches, stomps, a sliding charge with a ground blast and a
// jump that crushes its target from above; below 30 energy it changes into its second body and
// calls two minions. Its landings shake the arena floor (Boss1Badak).
#pragma once

#include "enemies/enemy.h"

class Boss1Badak;

class Boss1 : public Enemy {
 public:
  // (x, y, an unused value, the gem count); the target is hero 1 when live, else hero 2.
  Boss1(int x, int y, int unused, int gems);
  ~Boss1() override;

  char process() override;
  void show() override;
  char setAttacked(char damage, char facing, char kind) override;
  // Thrown enemies and heroes coming down on it only change its state: it loses nothing.
  char setBodyAttacked(char damage, char state) override { return setThrowAttacked(damage, state); }
  char setThrowAttacked(char damage, char state) override;

  // Its blow from the current frame's last part, against the heroes and then the scenery.
  char scanAttack(char power, char kind);
  void scanFallBodyAttack();  // the crush of a landing
  void scanFallDownAttack();  // the charge's ground blast ahead of it
  void scanQuakeAttack(char power);

  int stepCount = 0;  // the state's own counter; the hit states run on StateTime
  int frameBase = 0;  // 0 in the first body, 1100 in the second
  int hitCount = 0;
  int recoverHits = 0;
  int fallStep = 0;
  char resumeState = 0;
  char hitLanded = 0;
  char secondPhase = 0;
  unsigned char* barImage = nullptr;
  Boss1Badak* badak = nullptr;  // owned by EffectList

 private:
  void go(char state, int count = 0);
  // The frame's move bytes as this tick's motion, refused where the floor does not allow it.
  // True when the boss could not move.
  bool frameStep(bool withY = false);
  void chooseTarget();
  void think();
  void walk(int firstFrame, int step1, int step2, bool depth);
  void hitReaction(int firstFrame, int lastTick, bool countsRecovery);
  void knockDown();
  void charge();
  // A blow's tick: frozen while a landed blow's pause runs (false), else the frame step and one
  // swing while stepCount lies strictly between `after` and `before`.
  bool swing(int after, int before, char power, int pause);
  void death(char& alive);
  void drop();
  void crushLanding();
  void warnings(const int (&spots)[2][4]);
  void knockMinions(bool takeEnergy);
  void floorCommand(char command);
  int targetX() const;
  int targetY() const;
};

// The boss of stage 1's state numbers, for the scripts and the tests.
bool isBoss1State(int state);

// The bolt squad's commander: it places the leader, and on a 256-tick schedule sends it walking
// toward its hero, summons up to four followers beside it and orders them to lay mines (a hero
// close by), to rush (a hero further off) or to stand (the ambush at the start). It moves nothing
// itself: every order is a state written into a slot's enemy, and an order to a slot that is not
// usable is dropped. It ends when its leader's slot is no longer alive; followers fight on.
#pragma once

#include "engine/actors/enemy_control.h"

class ControlSummonBoltCommander : public Enemycontrol {
 public:
  enum : int { CMD_WATCH = 1, CMD_WALK = 2, CMD_CLOSE = 3, CMD_FAR = 4, CMD_AMBUSH = 7, CMD_HELD_A = 9, CMD_HELD_B = 10 };

  // The leader is built at (x, y) in `leader`; the followers come into f1..f4.
  ControlSummonBoltCommander(int x, int y, int leader, int f1, int f2, int f3, int f4);
  char process() override;

  int Phase = CMD_WATCH;
  int PhaseTicks = 0;
  char CloseOrdersGiven = 0;
  char FarOrdersGiven = 0;
  int LeaderSlot = 0;
  int FollowerSlot[4] = {};
  int TargetX = 0, TargetY = 0;

  // The orders, each to one slot and only while its enemy is usable.
  static char changeBoltState(char state, int slot);
  static void makeWalk(int x, int y, int slot);
  void setCurEnemy(int slot) const;
  static void changeFlip(char flip, int slot);
  // The followers appear beside (x, y) where the floor is level with the leader.
  void summonFollowers(int x, int y) const;

 private:
  void watch();
  void orders(char state, char& given);
  void ambush();
  void walkOrder();
  void to(int phase);
};

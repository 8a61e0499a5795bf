// The brawler of stages 0 to 4: walks to a point 40 pixels in front of its hero and punches,
// rushes along its lane at a far hero and rams it, turns through a long animation, and reacts to
// every hit kind. Three variants differ in strength; a dormant one idles until it is hit.
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/hit_table.h"
#include "enemies/kit/table_drop.h"
#include "objects/machines/respawner.h"

class Trans1 : public Enemy {
 public:
  // `reserve` is only handed on to the respawner; `extra` is not read.
  Trans1(int x, int y, int dashTop, int dashBottom, char aggression, char speedClass, int reserve, int extra, int slot,
         char variant, char dormant, char dormantFlip);

  char process() override;
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;

  char scanAttack(char power, char kind);
  char scanBodyAttack();
  char scanThrowAttacked();

  Realactor* target() const;

  int LightLimit = 0, HeavyLimit = 0, PunchPower = 0, DashPower = 0;
  int SideStep = 1;
  int GoalX = 0, GoalY = 0;
  int ActCount = 0;  // ticks in the class's own state; reaction states count StateTime
  int FallIndex = 0;
  int WalkPatience = 0;
  int DashTop = 0, DashBottom = 0;
  char Variant = 0;
  char AttackHit = 0;
  char Aggression = 0;
  int DashPeriod = 0, DashRange = 0;

 private:
  // 0 when the enemy has left the game this tick.
  char runState();
  void standState();
  void turnState(const short* table, int size);
  void punchState();
  void dashState();
  void ramState();
  char standUpState(int firstFrame, int deathTick, int lastTick, bool wakeUpPunch);
  char fallState();
  void longIdleState();
  void thinkState();
  void walk(const Realactor& t);
  char dropInState();
  void flinchState();
  void knockBackState();
  char flightState(int firstFrame, int landFrom, int flyUntil, char standUp, int fallIndex, bool pauseOnHit);
  void catchHitState();
  void steppedState();
  char thrownUpState();
  void caughtState();
  char deadState();

  void enterOwn(char state);
  void enterPunch(int from);
  // Into the table fall (its own state), back to OldState on landing.
  DropFields drop();
  bool fallCheck(char from);
  void closeInOnLane(const Realactor& t, bool withX);
  void turnToward(const Realactor& t);
  bool stepForwardBlocked();
  // The hit's freeze: Shake for the frozen ticks; true while it lasts.
  bool frozen(char shake);
  // A beaten flinch goes straight to the knock-down; else the freeze.
  bool beatenOrFrozen(char shake);
  bool lostBelowView() const;
};

// Brings a Trans1 back: x, y, dash top, dash bottom, aggression, speed class, reserve, extra, slot,
// then the count and the variant; the new one is never dormant.
class ControlTrans1 : public Respawner<HandOnMapping<Trans1, 9, 2, int, int, int, int, char, char, int, int, int, char>> {
 public:
  using Respawner::Respawner;
};

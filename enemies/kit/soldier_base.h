// The soldiers of enemy frame set 1 (Stander1, Tracer1): the shared fields, the constructor
// pattern, the tick frame (free state, commit, tail) and every reaction to the heroes' blows,
// grabs and throws, with their stand-ups, death and loss. A soldier class adds its free states.
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hit_table.h"

class SoldierBase : public Enemy {
 public:
  // The common start of a soldier: born falling onto the floor, to think when it lands.
  // `respawner` is the class's own respawner for slot 0 (freed when there is a slot).
  SoldierBase(int x, int y, int speedX, int speedY, int slot, Enemycontrol* respawner, int hp, int gems,
              int firstFrame);

  char process() override;
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;

  // The target hero for this tick (Partner while it is a current hero, else the first live one).
  Realactor* target() const;
  // |dY| < HalfDepth and |dX| < 40.
  bool targetInReach(bool testDepth = true) const;

  char AttackHit = 0;
  unsigned char JumpGate = 0;
  char DetourLeg = 0;
  char Strong = 0;
  int IdleCount = 0;
  int JumpCount = 0;
  int AttackTick = 0;
  int FallSpeed = 0;
  int CarryX = 0, CarryY = 0;
  int GoalX = 0, GoalY = 0;

 protected:
  // The class's own states (every state that is not a reaction or the fall).
  virtual void freeState() = 0;
  // Sets off the class's attack (the recovery goes straight into it when the target is near).
  virtual void enterAttack() = 0;
  virtual HitTable hitTable() const = 0;

  // What a soldier does once a fall has landed it (fallStep has put it back into OldState).
  virtual void fallLanded();

  void enter(char state);
  FallFields fall() { return {FallSpeed, CarryX, CarryY}; }
  // Back on its feet: attack when the target is within reach, else think.
  void recover();
  // Stopped where it stands, feet on the floor.
  void stopOnFloor();
  void setJumpGate() { JumpGate = static_cast<unsigned char>(StateCount + 50); }
  bool isReaction(char state) const;

  // Drawn frames are CurFrame + FrameOffset: a class may draw from a later run of frame set 1.
  int FrameOffset = 0;
  // The thrown-front slide strikes others while StateTime is below this.
  int ThrownFrontScanTicks = 86;
  // The launched stand-up ends after this tick.
  int LaunchStandUpLast = 105;

 private:
  // 0: lost or dead (process returns 0), 1 goes on.
  char reaction();
  Flight flight(char state, int dz, int minTicks, int maxTicks, char onLand, char deadTurns);
  void standUp(const short* table, int size, int frame, int last, bool sinks, bool fromHeader);
  char endResult_ = 1;  // what process() hands back once a state has ended the enemy
};

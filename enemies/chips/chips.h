// The chips that ride the conveyor belts: mostly inert parts carried along, now and then a live
// one that waits for a hero on its row, leaps at it, sparks and wanders. Blows pass them by; a
// touch jolts the hero; only the thunder attack, bombs and mines hurt them. Chip1 walks along x,
// Chip2 diagonally with its patrol along y.
#pragma once

#include "enemies/enemy.h"

// What sets the two chips apart, besides their walk step and walk frame.
struct ChipRule {
  bool patrolsOnY;     // patrol bounds, legs and goals along y (else along x)
  int wanderLeg;       // length of a wander leg
  int thinkStep;       // length of a short walk while thinking
  int thinkBand;       // a target nearer than this along the axis is not walked to
  bool viewTestAlways; // removed outside the view in any state (else only while wandering or falling)
};

class ChipBase : public Enemy {
 public:
  // `spare1` and `spare2` are not read. A slot above 0 is registered once and never written again.
  ChipBase(int x, int y, int range, int height, char state, int slot, const ChipRule& rule);

  char process() override;
  void show() override;
  // Half the damage, and the spark reaction on the next tick; no turn.
  char setThunderAttacked(char damage) override;
  // The jolt: hero 1, then hero 2 when hero 1 was not touched; 1 when a hero was jolted.
  char scanAttack();

  int PatrolMin = 0, PatrolMax = 0;
  int GoalX = 0, GoalY = 0;
  int SpawnHeight = 0;
  int ShadowFloor = 0;
  int FallSpeed = 0;
  int LegCount = 0;

 protected:
  // One step of a walk toward the goal; true when the goal is reached (no step then).
  virtual bool walkStep() = 0;
  virtual int walkFrame() const = 0;
  // The conveyor may push the chip this tick.
  virtual bool pushed() const = 0;
  virtual int shadowFloor() const = 0;

 private:
  // 0 when the chip is gone.
  char state();
  void pending();
  void push();
  bool outsideView() const;
  bool fallCheck(char from);
  void stand(int frame, int last, char from);
  char leap();
  void waitForHero(int frame, char from);
  void wander();
  char wanderWalk();
  void think();
  void walk();
  char fallState();
  char thunderState();
  void startWalk(int goalX, int goalY);
  int axisOf(const Realactor& a) const { return rule_.patrolsOnY ? a.Y : a.X; }
  int axis() const { return axisOf(*this); }

  const ChipRule& rule_;
};

class Chip1 final : public ChipBase {
 public:
  Chip1(int x, int y, int range, int height, char state, int spare1, int spare2, int slot);

 protected:
  bool walkStep() override;
  int walkFrame() const override;
  bool pushed() const override { return InAir == 0; }
  int shadowFloor() const override { return FloorHeight; }
};

class Chip2 final : public ChipBase {
 public:
  Chip2(int x, int y, int range, int height, char state, int spare1, int spare2, int slot);

 protected:
  bool walkStep() override;
  int walkFrame() const override;
  bool pushed() const override;
  int shadowFloor() const override { return ShadowFloor; }
};

// The conveyor's chip maker: kind 1 Chip1, 2 Chip2, with the chip's constructor arguments.
Realactor* makeConveyerChip(int kind, int x, int y, int range, int height, int state, int spare1, int spare2,
                            int slot);

// The final boss stage's three scripts: the intro, which builds the boss, holds the heroes
// through ten balloons and then dissolves the still picture into the arena; the background drift
// of the fight; and the end scene with its five balloons and the fades.
#pragma once

#include "engine/actors/enemy_control.h"

// One step of a scene's table: what it waits for, then the poses, a balloon and the next step.
struct OckSceneStep;

class OckScene : public Enemycontrol {
 public:
  char step = 1;
  char done = 0;  // set by the current balloon once it is read

 protected:
  // Runs the row of `step`; true when the row's wait was over and it acted.
  bool runTable(const OckSceneStep* rows, int count);
};

class OckStageControl : public OckScene {
 public:
  // Builds the boss (BossOckPTR, on EnemyList) and holds the heroes in their frozen stand.
  OckStageControl();
  char process() override;

 private:
  // One tick of the dissolve: 500 more pixels of the arena's picture; true when all are done.
  bool dissolve();
};

class BadakControl : public Enemycontrol {
 public:
  BadakControl();
  char process() override;  // always 1

  int xIndex = 15, yIndex = 15;  // 0 to 34: the drift's speed and direction
  int xScale = 8, yScale = 8;
  int dx = 0, dy = 0;
  int fixedX, fixedY;  // 8.8
  int x, y;
};

class OckStageEndControl : public OckScene {
 public:
  // Places the heroes and the boss for the scene and hides the boss's bar.
  OckStageEndControl();
  char process() override;
};

// The dissolve's ticks: 500 pixels a tick cover the 64000 of the picture.
constexpr int OckDissolvePixelsPerTick = 500;
constexpr int OckDissolveTicks = 128;

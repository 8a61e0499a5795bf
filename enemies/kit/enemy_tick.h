// The end of an enemy's tick: the commit of the state written by others during the tick and the
// common tail that moves the enemy and keeps it on the map.
#pragma once

#include "enemies/enemy.h"

struct CommitRule {
  // Where the tick's motion goes when a pending state takes over (nowhere when null).
  int* carryX = nullptr;
  int* carryY = nullptr;
  bool resetInAir = true;
  // The dying knock-down: a beaten enemy whose new state is not exempt goes to this state
  // (+ 1 when its target faces its way); 0 for classes without it.
  char dyingState = 54;
  // Whether the tick's motion is dropped (after carrying it) when a pending state takes over.
  bool clearMotion = true;
  // New states below this are taken as they are, beaten or not (the bolts' orders).
  unsigned char dyingFrom = 0;
  // One more state that finishes before the knock-down (0: none), as the bolts' vanishing.
  char alsoSpared = 0;
};

// When NextState is set: StateTime 0, CurState = NextState, NextState 0 and the rule's extras.
// `target` is the enemy's current target (heroTarget); a target in hero state 38 spares the
// enemy the dying knock-down. Returns true when a state was committed.
bool commitPending(Enemy& enemy, const CommitRule& rule, const Realactor* target);

// The common start of an enemy: its target (hero 1 while it is live, else hero 2), its position
// (also in 8.8), its walking speeds and its feet on the floor there.
void placeEnemy(Enemy& enemy, int x, int y, int speedX, int speedY);

// The random phase an enemy starts its periodic decisions at, so that enemies placed together
// do not act in step: two draws, in this order.
int scatteredStateCount();

struct TailRule {
  bool lossBelow200 = true;  // Z < 200 after the move: the enemy fell out of the world
  bool clampDepth = true;    // the depth is held inside the map
};

// Moves by MoveX/Y, clamps the depth to the map, takes X/Y from the fixed position and counts
// StateCount. Returns false when the enemy is lost (the caller runs the loss).
bool enemyTail(Enemy& enemy, const TailRule& rule);

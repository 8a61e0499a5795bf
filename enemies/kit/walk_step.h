// The walk toward a goal that climbs: an enemy that walks on its own takes the step when the floor
// allows it, drops into a fall over a low edge, slides along a pit's edge or a wall, and jumps
// onto a step it can reach unless the floor a few ticks ahead lies over a pit.
#pragma once

#include "enemies/enemy.h"

struct WalkStepRule {
  int wallHeight;        // a rise up to this is a step to jump, above it a wall
  int lookAhead;         // ticks of this move looked ahead before a jump
  int pitDepth = 80;     // floor further down than this is a pit, not a drop
  int dropFallSpeed = 0;  // the fall's first speed when it walks off a drop
  int carryDivisor = 2;   // the fall drifts on by this tick's x move over this (0: none)
  bool gravityFirst = false;  // floor gone from under its feet: it falls before it walks
  char fromState = 30;    // OldState of the fall and the jump
  char fallState = 13;    // the class's own fall and jump states
  char jumpState = 4;
};

// The class's own fields the step writes: the carried velocity (VelX/Y, or a class's own carry
// pair), the fall speed and the jump's tick count.
struct WalkStepFields {
  int& velX;
  int& velY;
  int& fallSpeed;
  int& jumpCount;
};

enum class WalkStep {
  Walked,  // the step (or its slide) is taken; the state goes on
  Fell,    // it walks off into the fall (the rule's fall state)
  Jumped,  // it jumps (the rule's jump state); the state's work ends
  Stopped,  // a pit behind the step: it stands; the state's work ends
  Blocked   // (walkOnGround only) something rises ahead; nothing is done
};

// Faces the goal outside a dead band of `faceBand` pixels and sets this tick's move: x at `speedX`
// in the facing, y at the carried `velY` toward the goal's row outside `depthBand`.
void aimWalk(Enemy& enemy, int goalX, int goalY, int faceBand, int depthBand, int speedX, int velY);

// The part of the step on level ground: the step accepted, a drop into a fall, an edge to slide
// along; Blocked leaves a rise to the caller.
WalkStep walkOnGround(Enemy& enemy, const WalkStepRule& rule, WalkStepFields fields);

// One step with MoveX/MoveY already set. The tests run in this order: the step accepted; a drop
// under every probe into a fall; an edge ahead (slide x, then x and y, then y reversed); a rise:
// a step (look ahead, stop over a pit, else jump) or a wall (slide, the y reversed only when x is
// blocked).
WalkStep walkStepWithJump(Enemy& enemy, const WalkStepRule& rule, WalkStepFields fields);

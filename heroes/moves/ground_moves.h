// The walking and running kit that the plain states and the skates' variants share.
#pragma once

#include "heroes/moves/hero_moves.h"

namespace hero_moves {

struct WalkKind {
  int speedX, speedY;   // 8.8, also the slide toward the front
  int actStep;          // ActCount per tick: the skates animate twice as fast
  int lastActionAfter;  // past this ActCount the walk no longer counts for a double tap
  int dustEvery;        // 0: no dust
  int jumpSample;
  bool upward;          // walking away from the viewer (state 3)
  bool jumpBeforeHold;  // the plain walk away reads a jump press before a held jump
};

struct RunKind {
  int speedX, speedY;  // speedY for the diagonals
  int actStep;
  int dustEvery;
};

WalkKind plainWalk(const Player& hero, bool upward);
WalkKind fastWalk(const Player& hero, bool upward);
void walk(Player& hero, const WalkKind& w);
void run(Player& hero, const RunKind& r);
// The end of a walking tick: heat, count, the double-tap memory, dust, the safe point.
void finishWalkTick(Player& hero, const WalkKind& w);
// LastAction and the facing of a walk in direction d.
void setWalkFacing(Player& hero, const Direction& d);

}  // namespace hero_moves

// What the states of hits, death and coming back share: each hero's frames and samples, and the
// steps that recur among them.
#pragma once

#include "heroes/player.h"

namespace hero_hits {

struct HitConstants {
  int deadBoundFrames[4];
  int deadFirst, deadLast;  // the body lying still: first to last, then the last held
  int deathSample, pitSample;
  void (*createBounce)(Realactor*);
  int entranceFrame;
  int heavyFallBase, heavyLandBase;
  int liftBase;
};

const HitConstants& hits(const Player& hero);

// Alive counts the energy still to drain or refill.
inline bool alive(const Player& hero) { return hero.Energy + hero.HP > 0; }
// The body starts its last bounces (55).
void startDeathBounce(Player& hero);
// No life left: the hero leaves play and everything it held to the partner or to an end.
void leavePlay(Player& hero);
// The stand after an arrival, still in the air for its first tick.
void standAfterEntrance(Player& hero);

}  // namespace hero_hits

/*
 * Chooses a hero afresh on each call from the live flags and the current hero pointers, so a
 * replaced hero object is never handed out as a target.
 */
#include "enemies/kit/hero_targets.h"

#include <cstdlib>

#include "heroes/player.h"

Player* liveHero(int n) {
  if (n == 1) return CPUIsLive ? PlayerCPUPTR : nullptr;
  if (n == 2) return FANIsLive ? PlayerFANPTR : nullptr;
  return nullptr;
}

Player* firstLiveHero() {
  if (Player* hero = liveHero(1)) return hero;
  return liveHero(2);
}

Realactor* heroTarget(const Realactor* partner) {
  // The partner is only compared, not followed, so a stale pointer simply falls through to a live
  // hero.
  if (partner != nullptr && (partner == PlayerCPUPTR || partner == PlayerFANPTR)) {
    return const_cast<Realactor*>(partner);
  }
  return firstLiveHero();
}

Player* nearestLiveHeroInX(int x, HeroTie tie) {
  Player* one = liveHero(1);
  Player* two = liveHero(2);
  if (one == nullptr || two == nullptr) return one != nullptr ? one : two;
  const int d1 = std::abs(x - one->X);
  const int d2 = std::abs(x - two->X);
  if (d1 == d2) return tie == HeroTie::Hero1 ? one : two;
  return d1 < d2 ? one : two;
}

// Which hero an enemy goes for. An enemy keeps its target in Partner, but heroes replace their
// objects (a level-up) and leave play, so every read of the target goes through here.
#pragma once

#include "engine/actors/actors.h"

class Player;

// Hero n (1 or 2) when it is live, else nullptr.
Player* liveHero(int n);
// Hero 1 when live, else hero 2 when live, else nullptr.
Player* firstLiveHero();
// `partner` when it is one of the two current hero objects, else the first live hero.
Realactor* heroTarget(const Realactor* partner);

// Who wins when both live heroes stand equally far away in x.
enum class HeroTie { Hero1, Hero2 };
// The live hero nearer to x (by |x - hero X|); nullptr when neither is live.
Player* nearestLiveHeroInX(int x, HeroTie tie);

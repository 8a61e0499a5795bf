// The common answer of an enemy to a blow (setAttacked): damage, one hit per swing, and a pending
// reaction chosen by the blow's kind and strength, with its sound and freeze.
#pragma once

#include "enemies/enemy.h"

struct HitTable {
  int light;  // blows of kinds 0-43 below this only make it flinch
  int heavy;  // at or above this they knock it down
  int soundLight = 4;
  int soundHeavy = 6;
  // The freeze of a light flinch on the ground and in the air (-1 leaves HitStop as it is).
  int lightStop = -1;
  int lightAirStop = -1;
};

// Returns the damage taken. Sounds are played at the enemy.
char applyHitTable(Enemy& enemy, const HitTable& table, unsigned char damage, char fromFacing, unsigned char kind);

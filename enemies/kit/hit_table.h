// The common answer of an enemy to a blow (setAttacked): damage, one hit per swing, and a pending
// reaction chosen by the blow's kind and strength, with its sound and freeze.
#pragma once

#include "enemies/enemy.h"

struct HitTable {
  int light;  // blows of kinds 0-43 below this only make it flinch
  int heavy;  // at or above this they knock it down
  // HitStop written by each outcome; -1 leaves it as it is.
  int lightStop = -1, mediumStop = 12, heavyStop = 12, kind48Stop = 12, kind78Stop = 4;
  bool lightInAirKnocksBack = true;  // a light blow in the air knocks back (52) instead of flinching
  // Bombs and mines (76, 77): this state, one more when hit from behind if `bombFromBehind`.
  char bombState = 74;
  bool bombFromBehind = false;
  int bombStop = -1;
  bool thrownUpTurns = true;     // the launch (79) from behind turns the enemy to the hitter
  int thrownUpStop = -1;
  bool otherKindsPending = true;  // any other kind becomes the pending state (else: only hit points)
};

// Returns the damage taken. Sounds are played at the enemy.
char applyHitTable(Enemy& enemy, const HitTable& table, unsigned char damage, char fromFacing, unsigned char kind);

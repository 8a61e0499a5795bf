// The common answer of an enemy to a blow (setAttacked): damage, one hit per swing, and a pending
// reaction chosen by the blow's kind and strength, with its sound and freeze.
#pragma once

#include <span>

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

// The classes with a reaction table of their own (roach, monitor): the first row that holds for
// the blow's kind and damage (and, for a `beaten` row, the HP left) sets the pending state (+ 1
// or its own state when the blow comes from behind), the freeze and the sound; a blow no row
// holds for only costs HP.
struct HitRow {
  unsigned char kindFrom, kindTo;
  int damageFrom = 0, damageTo = 255;  // inclusive
  char state = 0;
  bool fromBehind = true;   // + 1 when fromFacing equals Flip
  int hitStop = -1;         // -1 leaves HitStop as it is
  int sound = -1;           // -1 the table's own sound
  bool byHP = false;        // Attribute = 1 while HP is left, else 0 (thrown up)
  bool halfBlow = false;    // half the damage is given back; the hitter is told half + 1
  bool beaten = false;      // holds only when the blow leaves no HP
  char behindState = 0;     // a state of its own for a blow from behind, in place of state (+ 1)
  int shake = -1;           // -1 leaves Shake as it is
  bool turns = false;       // turns to face the hitter
};
struct HitRows {
  std::span<const HitRow> rows;
  int sound;
};

// Clears both hittable flags and takes the damage first. Returns what the hitter is told.
char applyHitRows(Enemy& enemy, const HitRows& table, unsigned char damage, char fromFacing, unsigned char kind);

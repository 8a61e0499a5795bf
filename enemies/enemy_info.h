// The placed-enemy table: stage scripts watch and steer the enemies that the placement and the
// scripts give a slot number.
#pragma once

#include "engine/actors/actors.h"

struct ENEMYINFO {
  char alive;        // 1 while the slot's enemy exists or a script has reserved the slot
  char beaten;       // when alive is 0: 1 defeated, 0 lost
  Realactor* actor;  // valid only while alive is 1
};

inline constexpr int EnemyInfoSlots = 100;
extern ENEMYINFO EnemyInfo[EnemyInfoSlots];

// The one bounds check for slot numbers: the entry of slots 1 to 99; null for slot 0 (no slot)
// and for any number outside the table, which every caller then ignores.
ENEMYINFO* enemyInfoSlot(int slot);

// An enemy made with a slot: {alive 1, beaten 0, the enemy}.
void registerEnemyInfo(int slot, Realactor* actor);
// The end of an enemy with a slot: alive 0, and beaten 1 when defeated, 0 when lost.
void reportEnemyInfo(int slot, char beaten);
// Every slot that still names the actor forgets it, so no reader is left with a dead pointer.
void forgetEnemyInfoActor(const Realactor* actor);
// Empties the table; done when a stage is left.
void clearEnemyInfo();

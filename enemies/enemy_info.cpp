/*
 * Keeps one record per slot number for placed enemies. Registering fills it, reporting closes it
 * with the outcome, and forgetting removes the pointer.
 */
#include "enemies/enemy_info.h"

ENEMYINFO EnemyInfo[EnemyInfoSlots];

ENEMYINFO* enemyInfoSlot(int slot) {
  if (slot <= 0 || slot >= EnemyInfoSlots) return nullptr;
  return &EnemyInfo[slot];
}

void registerEnemyInfo(int slot, Realactor* actor) {
  if (ENEMYINFO* info = enemyInfoSlot(slot)) *info = {1, 0, actor};
}

void reportEnemyInfo(int slot, char beaten) {
  if (ENEMYINFO* info = enemyInfoSlot(slot)) {
    info->alive = 0;
    info->beaten = beaten;
  }
}

void forgetEnemyInfoActor(const Realactor* actor) {
  if (actor == nullptr) return;  // a reserved slot has no actor yet and stays reserved
  for (ENEMYINFO& info : EnemyInfo) {
    // The loop goes on after a match, as several slots may name one actor; beaten keeps its value.
    if (info.actor != actor) continue;
    info.actor = nullptr;
    info.alive = 0;
  }
}

void clearEnemyInfo() {
  for (ENEMYINFO& info : EnemyInfo) info = {0, 0, nullptr};
}

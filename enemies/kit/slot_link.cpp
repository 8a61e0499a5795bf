/*
 * Ties an enemy's end to one of two records, chosen by whether its slot number is above zero.
 */
#include "enemies/kit/slot_link.h"

#include "enemies/enemy_info.h"

void linkSlot(Enemy& enemy, int slot, Enemycontrol* respawner) {
  enemy.InfoSlot = slot;
  if (slot > 0) {
    registerEnemyInfo(slot, &enemy);
    delete respawner;
    enemy.Respawner = nullptr;
  } else {
    enemy.Respawner = respawner;
  }
}

void endSlot(Enemy& enemy, SlotEnd end, bool clearActor) {
  if (enemy.InfoSlot > 0) {
    reportEnemyInfo(enemy.InfoSlot, static_cast<char>(end));
    if (clearActor) forgetEnemyInfoActor(&enemy);
    return;
  }
  if (enemy.Respawner != nullptr) {
    ControlList.addControl(enemy.Respawner);
    // Cleared after the handover, so a second call cannot add the same respawner twice.
    enemy.Respawner = nullptr;
  }
}

/*
 * Reads and marks enemies by slot number, testing each record for null, so an invalid slot counts
 * as neither alive nor beaten.
 */
#include "scripts/kit/script_slots.h"

bool slotAlive(int slot)
{
  const ENEMYINFO* info = enemyInfoSlot(slot);
  return info != nullptr && info->alive != 0;
}

bool slotBeaten(int slot)
{
  const ENEMYINFO* info = enemyInfoSlot(slot);
  return info != nullptr && info->beaten == 1;
}

void reserve(int slot)
{
  if (ENEMYINFO* info = enemyInfoSlot(slot)) info->alive = 1;
}

bool done(std::initializer_list<int> slots)
{
  // An empty list or an invalid slot counts as done, whereas beaten() fails on an invalid slot.
  for (int slot : slots)
    if (slotAlive(slot)) return false;
  return true;
}

bool beaten(std::initializer_list<int> slots)
{
  for (int slot : slots)
    if (!slotBeaten(slot)) return false;
  return true;
}

int aliveSum(std::initializer_list<int> slots)
{
  int sum = 0;
  for (int slot : slots) sum += slotAlive(slot) ? 1 : 0;
  return sum;
}

int aliveInRange(int first, int last)
{
  int sum = 0;
  for (int slot = first; slot <= last; ++slot) sum += slotAlive(slot) ? 1 : 0;
  return sum;
}

Realactor* steer(int slot)
{
  const ENEMYINFO* info = enemyInfoSlot(slot);
  // Stricter than slotAlive(), which accepts any nonzero alive byte.
  return info != nullptr && info->alive == 1 ? info->actor : nullptr;
}

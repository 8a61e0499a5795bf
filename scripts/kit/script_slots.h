// How a script watches and steers enemies: only through their EnemyInfo slots, each read checked.
// A slot outside 1..99 reads as not alive and is never written. Objects without a slot that a
// script keeps are used only while they are still in their list.
#pragma once

#include <initializer_list>

#include "enemies/enemy_info.h"

bool slotAlive(int slot);
bool slotBeaten(int slot);
// Marks a slot alive before its enemy exists, so that it reads alive while a respawner counts.
void reserve(int slot);
// Every watched slot's alive byte is 0.
bool done(std::initializer_list<int> slots);
// Every watched slot's beaten byte is 1.
bool beaten(std::initializer_list<int> slots);
int aliveSum(std::initializer_list<int> slots);
// The slots first..last that read alive.
int aliveInRange(int first, int last);

// The slot's enemy while the slot is alive and has one, else null.
Realactor* steer(int slot);
// The same, and null unless the enemy is a T: another class in the slot is never written as a T.
template <class T>
T* steerAs(int slot)
{
  return dynamic_cast<T*>(steer(slot));
}

// True while `object` is still a member of `list`; a pointer kept across ticks to an object that
// removes itself is checked here before each use.
template <class List, class T>
bool listed(const List& list, const T* object)
{
  if (object == nullptr) return false;
  for (auto* member = list.head; member != nullptr; member = member->next)
    if (member == object) return true;
  return false;
}
// The object as a U while it is still in the list and is one, else null.
template <class U, class List, class T>
U* listedAs(const List& list, T* object)
{
  return listed(list, object) ? dynamic_cast<U*>(object) : nullptr;
}

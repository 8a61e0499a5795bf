// The owning process lists. A game object is made with new and appended to exactly one list,
// which runs its process() once a frame and deletes it when process() returns 0 or when the list
// is cleared. Objects never delete themselves.
#pragma once

#include "engine/actors/actors.h"

// The walk shared by every list class. T has a `next` link of its own type.
template <class T>
class OwningList {
 public:
  OwningList() = default;
  OwningList(const OwningList&) = delete;
  OwningList& operator=(const OwningList&) = delete;

  T* head = nullptr;
  T* tail = nullptr;

 protected:
  void append(T* member) {
    member->next = nullptr;
    if (tail != nullptr) {
      tail->next = member;
    } else {
      head = member;
    }
    tail = member;
  }

  // Runs each member for which runs(member) holds; a member whose process() returns 0 is
  // unlinked and deleted. Members appended during the walk sit at the tail and run in it too.
  template <class Runs>
  void walk(Runs runs) {
    T* prev = nullptr;
    T* cur = head;
    while (cur != nullptr) {
      if (!runs(cur) || cur->process() != 0) {
        prev = cur;
        cur = cur->next;
        continue;
      }
      if (prev != nullptr) {
        prev->next = cur->next;
      } else {
        head = cur->next;
      }
      if (tail == cur) tail = prev;
      delete cur;
      // Read the follower only now: a destructor may append to this list.
      cur = prev != nullptr ? prev->next : head;
    }
  }

  // Unlinks and deletes one member; false (and nothing deleted) when it is not in the list. Not
  // for a member of the list being walked.
  bool remove(T* member) {
    T* prev = nullptr;
    for (T* cur = head; cur != nullptr; prev = cur, cur = cur->next) {
      if (cur != member) continue;
      (prev != nullptr ? prev->next : head) = cur->next;
      if (tail == cur) tail = prev;
      delete cur;
      return true;
    }
    return false;
  }

  // Deletes every member, unlinking each first so that a destructor never sees a dead member.
  void clear() {
    while (head != nullptr) {
      T* member = head;
      head = member->next;
      if (head == nullptr) tail = nullptr;
      delete member;
    }
    tail = nullptr;
  }
};

// The list classes of the drawn actors: each member runs every frame.
template <class T>
class ProcessList : public OwningList<T> {
 public:
  void addActor(T* member) { this->append(member); }
  void processList() { this->walk([](T*) { return true; }); }
  void delList() { this->clear(); }
  // Takes one member out of play from outside the list's walk: unlinked and deleted.
  bool delActor(T* member) { return this->remove(member); }
};

// Enemies, bosses and puppets: run only inside the activity window around the view.
class ActorProcesslist : public ProcessList<Realactor> {
 public:
  void processList();
};

class ItemProcesslist : public ProcessList<Itemactor> {};
class EffectProcesslist : public ProcessList<Effectactor> {};
class BackProcesslist : public ProcessList<Backactor> {};

// True while the actor lies inside the window in which the enemy lists run it: x strictly
// between ViewX - 180 and ViewX + 500, screen row y + BaseHeight - z strictly between
// ViewY - 80 and ViewY + 300.
bool isInActiveWindow(const Realactor& actor);

extern ActorProcesslist EnemyList;
extern ActorProcesslist Enemy2List;  // run after EnemyList; the enemy classes choose it
extern ItemProcesslist ItemList;
extern EffectProcesslist EffectList;
extern EffectProcesslist StatusEffectList;  // drawn over the status display, not by ShowList
extern BackProcesslist BackList;

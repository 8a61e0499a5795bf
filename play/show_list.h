// The per-frame draw list: every drawable actor of the stage and the live heroes, chained
// through their showNext links in order of depth, drawn far to near. It owns nothing.
#pragma once

#include "engine/actors/actors.h"

class Showlist {
 public:
  // Rebuilds the chain from EffectList, BackList, ItemList, EnemyList, Enemy2List and then the
  // live heroes, CPU before FAN, ordered by Y; actors with equal Y keep that order.
  void sortList();
  // Draws every actor of the chain from the far end to the near end.
  void showList();
  // Inserts one actor before the first actor whose Y is strictly greater.
  void insertSortActor(Chipactor* actor);
  // The same insertion, used for the heroes.
  void insertSortActor2(Chipactor* actor);

  Chipactor* head = nullptr;
};

extern Showlist ShowList;

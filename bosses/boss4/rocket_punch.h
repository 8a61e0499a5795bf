// The rocket fist of the fourth boss's volley: it flies along its depth row, hits the first hero
// in its way, and bounces off that hero or a wall in a short arc before it is gone. It lies on
// ItemList, whose item code reads its kind and state, but no hero can pick it up.
#pragma once

#include "objects/items/item_base.h"

class HQ_RocketPunch : public ItemBase {
 public:
  // Fired from (x, y) at height z (0: from the ground there), flying left when `facing` is 1.
  HQ_RocketPunch(int x, int y, int z, char facing);

  char process() override;
  void show() override;
  // The flying fist against the heroes, hero 1 first; 1 when one was hit.
  char scanAttack();

  int step = 0;    // pixels added to x at the end of the tick
  char flame = 0;  // 1 while flying
};

// The arc of a fist falling off, every other tick.
extern const short HQ_MoveRocketHeight[25];

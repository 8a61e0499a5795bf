// How an enemy leaves the game: beaten (its death sequence) or lost (fallen out of the world).
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/slot_link.h"

// Live heroes holding this enemy as their Partner let go of it.
void releaseFromHeroes(const Enemy& enemy);

struct DeathRule {
  int gems = -1;                    // the drop asked for: -1 the enemy's Gems
  bool burst = true;                // the burst and its sound; false for an enemy that ends in its own blast
                                    // or leaves the field without a fight
  SlotEnd end = SlotEnd::Defeated;  // what the slot or the respawner is told
  bool drop = true;                 // false: an enemy that blows up on landing leaves nothing
  bool clearActor = false;          // the slot forgets the enemy too
  bool reportSlot = true;           // false for the classes that never write their slot after construction
};

// The death sequence: heroes let go, the burst (EffectEnemyDie) and sound 41, the slot report
// or the respawner's hand-over, the item drop, each as the rule asks. Returns 0 for process() to
// hand back.
char dieWithDrop(Enemy& enemy, const DeathRule& rule = {});

enum class LossFrom { Tail, Fall };
// A loss: no burst, no sound, no drop. From the tail the heroes let go first; a fall that leaves
// the screen only reports. Returns 0 for process() to hand back.
char loseEnemy(Enemy& enemy, LossFrom from, bool clearActor = false);

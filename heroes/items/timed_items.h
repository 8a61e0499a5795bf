// ---- Timed item effects reached from the front end ---------------------------------------------
// The four timers that the item quick-use keys and the cheat words start: each sets its word of
// the owner to the start value and applies its start effect when built; process() counts the word
// down and, once it is 0, undoes the effect and ends; show(x) draws the icon by the blink rule.
#pragma once

#include <cstdint>

#include "heroes/items/item_timers.h"

class Speedglovetime : public Itemtime {
 public:
  explicit Speedglovetime(Player* owner);
  char process() override;
  void show(int x) override;
};

class Powerglovetime : public Itemtime {
 public:
  explicit Powerglovetime(Player* owner);
  char process() override;
  void show(int x) override;
  char SavedPlayerID;
};

class Rocketpunchtime : public Itemtime {
 public:
  explicit Rocketpunchtime(Player* owner);
  char process() override;
  void show(int x) override;
};

class Godtime : public Itemtime {
 public:
  explicit Godtime(Player* owner);
  char process() override;
  void show(int x) override;
};

// Started by the time-watch pick-up: the enemies stay frozen while it runs, even if something
// else clears the flag meanwhile.
class Timeclocktime : public Itemtime {
 public:
  explicit Timeclocktime(Player* owner);
  char process() override;
  void show(int x) override;
};

// Started by the jump-shoe pick-up: the jump slot takes the high jump while it runs.
class JumpShoestime : public Itemtime {
 public:
  explicit JumpShoestime(Player* owner);
  char process() override;
  void show(int x) override;
};

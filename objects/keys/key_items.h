// The keys that lie on the floor and go into the heroes' key rings: the key disks of the locks,
// the old man's key to the jail, the telephone cards and the special key, whose pieces every hero
// in play collects. And the key place, where a script lets a key disk appear.
#pragma once

#include "engine/actors/actors.h"
#include "objects/items/item_base.h"

// A key item's look and shadow; no amount is ever shown.
class KeyItem : public ItemPickup {
 public:
  void show() override;
};

class KeyDisk : public KeyItem {
 public:
  // z 0 lies on the floor at once, without a sparkle; any other z lands in the first frame.
  KeyDisk(int x, int y, int z, char code);

 protected:
  void give(Player& hero) override;
};

class KeyOldman : public KeyItem {
 public:
  KeyOldman(int x, int y, int z);

 protected:
  void give(Player& hero) override;
};

class TelephoneCard : public KeyItem {
 public:
  // Card 52 carries no units whatever amount it is given.
  TelephoneCard(int x, int y, int z, int amount, char code, char* flag);

 protected:
  void give(Player& hero) override;
};

class SpecialKey : public KeyItem {
 public:
  // Lies on the floor with a flash; its look tells how many pieces the heroes hold already. z and
  // n are kept and not used.
  SpecialKey(int x, int y, int z, int n, char* flag);

  int N;
  int KeptZ;

 protected:
  // The first 26 ticks: the frame before the animation, already pickable.
  char stepOther() override;
  // A piece for every hero in play, whoever picked it.
  void give(Player& hero) override;
};

// The look of a special key by the pieces the counted hero holds (5 and more look like 4).
ItemLook specialKeyLook(int pieces);

class KeyPlace : public Effectactor {
 public:
  KeyPlace(int x, int y, int code);
  char process() override;
  void show() override;

  char Trigger = 0;  // a script sets it to 1
  int DrawRow;
  int Code;
};

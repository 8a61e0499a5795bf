// What every object on ItemList shares: the fields the heroes' item scan, the elevators and the
// scripts read on any member without knowing its class, and the simple pick-ups' common life.
#pragma once

#include <initializer_list>

#include "engine/actors/actors.h"
#include "engine/actors/process_lists.h"

class Player;

class ItemBase : public Itemactor {
 public:
  // The hero that picked the item up, as its fixed index (1 or 2; 0 none). Never a pointer: a
  // level-up replaces the hero object between the pick and the gift.
  char picker = 0;
  unsigned char kind = 0;  // what the hero's scan returns (1 gem, 11-13 energy, 32 bomb, ...)
  char NextState = 0;      // requested from outside, applied at the end of the next process()
  char CurState = 0;
  int Z = 0;               // height above the base plane
  int FloorHeight = 0;     // floor under the item, where its shadow lies
  int StateTime = 0;       // ticks in the current state; cleared when a pending state is applied

 protected:
  // The end of every frame: commits a pending state and counts the frame. Returns 1.
  char endFrame();
  // The hero behind `picker`, or nullptr when that hero has no object.
  Player* pickerHero() const;
  // Screen row of a point `lift` above the item.
  int row(int lift = 0) const;
};

// The items on ItemList, in list order. A member of another class is skipped, never read as an
// item. `visit` must not delete from the list.
template <class Visit>
void forEachItem(Visit&& visit)
{
  for (Itemactor* i = ItemList.head; i != nullptr; i = i->next)
    if (auto* item = dynamic_cast<ItemBase*>(i))
      visit(*item);
}

// The hero's item scan: the first item on ItemList that lies (state 11 or below) within the hero's
// reach in front of it and its depth, at about its height, is marked picked by the hero; its
// kind, or 0 when there is none.
char pickItemInReach(Player& hero);

// True while an item of one of `kinds` lies on ItemList.
bool itemOfKindLeft(std::initializer_list<unsigned char> kinds);

// The frame of an animated pick-up: base + (c / divisor) mod count.
struct ItemLook {
  int base;
  int divisor;
  int count;
  int lift;  // rows the frame is drawn above the item's base row
};

// A pick-up that lies, gets picked and gives: the energy items, drinks, timed items, inventory
// items and the pick-up forms of the weapons.
class ItemPickup : public ItemBase {
 public:
  char process() override;
  void show() override;

  int Amount = 0;          // units the inventory receives; shown when above 1
  char* Flag = nullptr;    // the item's byte in a stage flag array, or nullptr
  ItemLook Look{};
  int GiveDelay = 7;       // ticks in the picked state before the gift
  char LandState = 11;     // what the item becomes once it is on the floor

 protected:
  // Places the item: z 0 lies on the floor at once with a sparkle (sparkleDx left of x, sparkleLift
  // rows up), any other z starts in the air and lands in the first frame.
  void place(int x, int y, int z, unsigned char itemKind, const ItemLook& look, int amount, char* flag,
             int sparkleDx = 9, int sparkleLift = 14);
  // Position, kind, look and amount, with the floor under the item; no state yet.
  void setUp(int x, int y, unsigned char itemKind, const ItemLook& look, int amount, char* flag);
  void addSparkle(int dx, int lift);
  int lookFrame() const { return Look.base + (StateCount / Look.divisor) % Look.count; }
  // The effect of the pick on the hero.
  virtual void give(Player& hero) = 0;
  // The states beyond the common life (the weapons); 0 deletes the item.
  virtual char stepOther() { return 1; }
  virtual void showShadow();
  void showAmount(int x);
};

// Two digits of the amount from the item sprites, 3 rows above the base row.
void showItemAmount(int x, int row, int amount);
// The inventory gift: the units go into the ring, and a bomb or mine held in hand shows the new
// count at once.
void giveInventory(Player& hero, char code, int amount);

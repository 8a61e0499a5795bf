// A hero's inventory: a ring of items (codes 30 to 40) and a ring of keys and cards (50 to 69),
// each entry with an amount of 0 to 99, and the in-game bar through which the player turns a
// ring and uses the selected entry. One inventory lives for a whole game and is handed from
// level object to level object.
#pragma once

#include <cstdint>

class Player;

struct ItemNode {
  ItemNode* next = nullptr;
  ItemNode* prev = nullptr;
  char Code = 0;
  int8_t Amount = 0;
};

// Which ring a hero's bar shows: 0 closed, 1 the items, 2 the keys.
extern char CPUItemFlag;
extern char FANItemFlag;

class ItemSelectScreen {
 public:
  // Position 1 is the left half of the screen. Both rings start with their fixed entries: the
  // switch to the key ring and the thunder on the item ring, the save-zone card on the key ring.
  ItemSelectScreen(char position, Player* owner);
  ItemSelectScreen(const ItemSelectScreen&) = delete;
  ItemSelectScreen& operator=(const ItemSelectScreen&) = delete;
  virtual ~ItemSelectScreen();

  // Adds n to the entry of that code, or links in a new entry (none for n < 0); amounts stay
  // within 0..99.
  void addItem(char code, int8_t n);
  void addKey(char code, int8_t n);
  // The amount of the entry of that code, 0 when there is none.
  int8_t getNumberItem(char code);
  int8_t getNumberKey(char code);

  // The bar: one step of the item ring, one step of the key ring, the drawing.
  char process();
  char process2();
  void show();
  // The quick-use keys: selects the next entry of that code after the selected one and uses up
  // one of it; 1 when there was one.
  char selectItem(char code);
  // The last bomb or mine thrown: its entry goes.
  void removeItem(char code);
  // A hero leaving the game for good hands its keys and cards (not the save-zone card nor the
  // special key pieces) to a partner still in play.
  void setDie(Player* dead);
  void deleteInventory();
  // Remove the selected entry (the selection moves on), or the fillers that padded the ring.
  void deleteItem();
  void deleteKey();
  void deleteItemNOTHING();
  void deleteKeyNOTHING();

  int BarX, BarY;
  int BarCount = 0;
  ItemNode* CurItem = nullptr;
  ItemNode* ItemInsert = nullptr;
  ItemNode* CurKey = nullptr;
  ItemNode* KeyInsert = nullptr;
  Player* Owner;
  char CloseRequest = 0, NextRequest = 0, PrevRequest = 0, UseRequest = 0;
  int EffectFrame = 0;
  int AnimCount = 0;
  int NeighbourFrames[5] = {};  // two before, one before, the selected one (SelectFrame), ...
  int NeighbourAmounts[5] = {};
  int RingSize = 0;
  char ShowSelected = 1, ShowNeighbours = 1;
  char TurnDirection = 0;
  int TurnOffset = 0;
  char ShowKeyCounter = 0;

 private:
  struct Ring;
  static ItemNode* addTo(ItemNode* current, ItemNode*& insert, char code, int8_t n);
  static ItemNode* linkNew(ItemNode*& insert, char code, int8_t amount);
  void step(Ring ring);
  void useItem();
  void useKey();
  void animateUse();
  void removeFillers(Ring ring);
};

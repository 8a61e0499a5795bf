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
  void process();
  void process2();
  void show();
  // The quick-use keys: uses the item of that code when it is present; 1 when it was used.
  char selectItem(char code);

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
  static ItemNode* addTo(ItemNode* current, ItemNode*& insert, char code, int8_t n);
};

#include "heroes/items/item_select_screen.h"
#include "engine/system/hooks.h"

#include <algorithm>
#include <new>

#include "engine/system/fatal.h"
#include "engine/files/frames.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_hooks.h"
#include "heroes/items/timed_items.h"
#include "heroes/player.h"
#include "world/stage_state.h"

char CPUItemFlag = 0;
char FANItemFlag = 0;

namespace {

constexpr int MaxAmount = 99;

// A ring of one entry.
ItemNode* newRing(char code)
{
    auto* node = new (std::nothrow) ItemNode{nullptr, nullptr, code, 0};
    checkMem(node);
    node->next = node->prev = node;
    return node;
}

void freeRing(ItemNode* start)
{
    if (start == nullptr) return;
    start->prev->next = nullptr;
    while (start != nullptr) {
        ItemNode* next = start->next;
        delete start;
        start = next;
    }
}

ItemNode* findFrom(ItemNode* current, char code)
{
    ItemNode* node = current;
    do {
        if (node->Code == code) return node;
        node = node->next;
    } while (node != current);
    return nullptr;
}

bool isKeyFiller(char code) { return code >= 66 && code <= 69; }
bool isItemFiller(char code) { return code >= 38 && code <= 40; }
bool isFiller(char code) { return isItemFiller(code) || isKeyFiller(code); }

constexpr char KeyRingSwitch = 30, Thunder = 31, Bomb = 32, Mine = 33;
constexpr char SaveCard = 50, SpecialKey = 51, Stage2Key = 61, Stage3Key = 62;
constexpr int SpecialDoorWarp = 63;

// An entry's looks: its still frame as a neighbour and its animated frame while selected
// (base + (t / div) mod count, at most `last`).
struct EntryLook {
  int neighbour, base, div, count, last;
};
constexpr EntryLook FillerLook = {4, 4, 1, 1, 4};
constexpr EntryLook ItemLooks[] = {
    {401, 398, 2, 32, 9999}, {441, 437, 4, 11, 9999}, {224, 225, 4, 3, 9999}, {193, 193, 1, 30, 9999},
    {245, 245, 3, 15, 9999}, {271, 271, 2, 20, 9999}, {297, 297, 5, 20, 9999}, {112, 112, 4, 8, 9999},
};
constexpr EntryLook KeyLooks[] = {
    {1450, 1424, 2, 60, 1450}, {1482, 1482, 1, 1, 9999},  {323, 323, 4, 24, 9999},  {348, 348, 4, 24, 9999},
    {373, 373, 4, 24, 9999},   {565, 565, 4, 12, 9999},   {578, 578, 4, 12, 9999},  {591, 591, 4, 12, 9999},
    {1328, 1327, 3, 16, 9999}, {1355, 1355, 5, 12, 9999}, {1370, 1370, 1, 6, 9999}, {1377, 1377, 3, 28, 9999},
    {1453, 1452, 4, 12, 9999}, {1465, 1465, 4, 16, 9999}, {1550, 1550, 4, 8, 9999}, {1558, 1558, 4, 8, 9999},
};

// Fillers, and codes no table knows, look blank.
const EntryLook& lookOf(char code, bool keys)
{
  const int c = static_cast<unsigned char>(code);
  if (keys) return c >= 50 && c < 66 ? KeyLooks[c - 50] : FillerLook;
  return c >= 30 && c < 38 ? ItemLooks[c - 30] : FillerLook;
}

int ringSize(const ItemNode* start)
{
  int n = 0;
  const ItemNode* node = start;
  do {
    ++n;
    node = node->next;
  } while (node != start);
  return n;
}

ItemNode* firstRealFrom(ItemNode* node)
{
  ItemNode* start = node;
  while (isFiller(node->Code)) {
    node = node->next;
    if (node == start) break;
  }
  return node;
}

// Unlinks and frees an entry, first moving the selection and the insertion point off it, so that
// neither is ever left on freed memory. The ring's fixed first entry is never removed.
void unlinkEntry(ItemNode* node, ItemNode*& cur, ItemNode*& insert, ItemNode* newCur)
{
  if (node->next == node) return;
  if (cur == node) cur = newCur;
  if (insert == node) insert = node->next;
  node->prev->next = node->next;
  node->next->prev = node->prev;
  delete node;
}

// Two digits in the item sprites; the tens only when not 0, nothing for 0.
void showAmount(int x, int y, int amount)
{
  if (amount <= 0) return;
  if (amount / 10 != 0) putFixedSprite(x, y, 4, 269 + amount / 10);
  putFixedSprite(x + 7, y, 4, 269 + amount % 10);
}

}  // namespace

struct ItemSelectScreen::Ring {
  ItemNode*& cur;
  ItemNode*& insert;
  bool keys;
};

ItemSelectScreen::ItemSelectScreen(char position, Player* owner)
    : BarX(position == 1 ? 80 : 240), BarY(190), Owner(owner)
{
    CurItem = ItemInsert = newRing(30);
    addItem(31, 0);
    CurKey = KeyInsert = newRing(50);
}

ItemSelectScreen::~ItemSelectScreen()
{
    freeRing(CurItem);
    freeRing(CurKey);
}

// Adds to the entry of the code, found from the selected entry on, or links a new entry in just
// before the insertion point, so new entries follow the ring's first entry, newest first. The
// bomb and mine states take one away with n = -1: that never makes an entry of its own, and no
// amount leaves 0..99 (its digits index the item sprites). Returns the entry, or nullptr.
ItemNode* ItemSelectScreen::addTo(ItemNode* current, ItemNode*& insert, char code, int8_t n)
{
    if (ItemNode* found = findFrom(current, code)) {
        found->Amount = static_cast<int8_t>(std::clamp(found->Amount + n, 0, MaxAmount));
        return found;
    }
    if (n < 0) return nullptr;
    return linkNew(insert, code, static_cast<int8_t>(std::min<int>(MaxAmount, n)));
}

ItemNode* ItemSelectScreen::linkNew(ItemNode*& insert, char code, int8_t amount)
{
    auto* node = new (std::nothrow) ItemNode{insert, insert->prev, code, amount};
    checkMem(node);
    insert->prev->next = node;
    insert->prev = node;
    insert = node;
    return node;
}

void ItemSelectScreen::addItem(char code, int8_t n) { addTo(CurItem, ItemInsert, code, n); }

void ItemSelectScreen::addKey(char code, int8_t n)
{
    ItemNode* node = addTo(CurKey, KeyInsert, code, n);
    if (node != nullptr && !isKeyFiller(node->Code)) CurKey = node;
}

int8_t ItemSelectScreen::getNumberItem(char code)
{
    const ItemNode* node = findFrom(CurItem, code);
    return node != nullptr ? node->Amount : 0;
}

int8_t ItemSelectScreen::getNumberKey(char code)
{
    const ItemNode* node = findFrom(CurKey, code);
    return node != nullptr ? node->Amount : 0;
}

char ItemSelectScreen::selectItem(char code)
{
  ItemNode* node = CurItem->next;
  for (;;) {
    if (node->Code == code) break;
    if (node == CurItem) return 0;
    node = node->next;
  }
  CurItem = node;
  if (node->Amount <= 1)
    deleteItem();
  else
    --node->Amount;
  return 1;
}

void ItemSelectScreen::removeItem(char code)
{
  if (ItemNode* node = findFrom(CurItem, code)) unlinkEntry(node, CurItem, ItemInsert, node->prev);
}

void ItemSelectScreen::deleteItem() { unlinkEntry(CurItem, CurItem, ItemInsert, CurItem->next); }
void ItemSelectScreen::deleteKey() { unlinkEntry(CurKey, CurKey, KeyInsert, CurKey->next); }
void ItemSelectScreen::deleteItemNOTHING() { removeFillers({CurItem, ItemInsert, false}); }
void ItemSelectScreen::deleteKeyNOTHING() { removeFillers({CurKey, KeyInsert, true}); }

void ItemSelectScreen::deleteInventory()
{
  freeRing(CurItem);
  freeRing(CurKey);
  CurItem = ItemInsert = CurKey = KeyInsert = nullptr;
}

// Takes back the fillers the opening added: 5 - RingSize of them, counted by their codes from the
// insertion point on, so an entry picked up while the bar was open is never taken in their place.
// A selection on a removed filler moves to the first real entry after it.
void ItemSelectScreen::removeFillers(Ring ring)
{
  int left = 5 - RingSize;
  const int size = ringSize(ring.insert);
  ItemNode* node = ring.insert;
  for (int i = 0; i < size && left > 0; ++i) {
    ItemNode* next = node->next;
    if (isFiller(node->Code)) {
      unlinkEntry(node, ring.cur, ring.insert, firstRealFrom(next));
      --left;
    }
    node = next;
  }
}

void ItemSelectScreen::setDie(Player* dead)
{
  Player* partner = dead != nullptr ? dead->partnerHero() : nullptr;
  if (partner == nullptr || *partner->constants().isLive == 0 || partner->ItemScreen == nullptr) return;
  // The walk is bounded by the ring's size; the cursor leaves an entry before it is freed.
  const int size = ringSize(CurKey);
  ItemNode* node = CurKey;
  for (int i = 0; i < size; ++i) {
    ItemNode* next = node->next;
    if (node->Code != SaveCard && node->Code != SpecialKey && !isKeyFiller(node->Code)) {
      partner->ItemScreen->addKey(node->Code, node->Amount);
      unlinkEntry(node, CurKey, KeyInsert, next);
    }
    node = next;
  }
}

char ItemSelectScreen::process()
{
  step({CurItem, ItemInsert, false});
  return 1;
}

char ItemSelectScreen::process2()
{
  step({CurKey, KeyInsert, true});
  return 1;
}

void ItemSelectScreen::step(Ring ring)
{
  EffectFrame = 0;
  if (NextRequest != 0 || PrevRequest != 0) {
    if (TurnDirection == 0 && UseRequest == 0) {
      AnimCount = 0;
      TurnDirection = NextRequest != 0 ? 1 : 2;
      playSound(36);
    }
    NextRequest = PrevRequest = 0;
  }
  if (TurnDirection != 0) {
    const int sign = TurnDirection == 1 ? 1 : -1;
    switch (AnimCount) {
      case 0: TurnOffset = -10 * sign; break;
      case 1:
        TurnOffset = 10 * sign;
        ring.cur = TurnDirection == 1 ? ring.cur->next : ring.cur->prev;
        break;
      case 2: TurnOffset = 0; break;
      default: TurnDirection = 0; break;
    }
  }
  if (BarCount == 0) {
    RingSize = ringSize(ring.cur);
    playSound(33);
    const char filler = ring.keys ? 66 : 38;
    for (int i = 0; i < 5 - RingSize; ++i) linkNew(ring.insert, static_cast<char>(filler + i), 0);
  }
  const EntryLook& look = lookOf(ring.cur->Code, ring.keys);
  if (isFiller(ring.cur->Code)) AnimCount = 0;
  NeighbourFrames[2] = std::min(look.last, look.base + (AnimCount / look.div) % look.count);
  if (ring.keys && ring.cur->Code == SpecialKey) ShowKeyCounter = 1;
  const ItemNode* around[5] = {ring.cur->prev->prev, ring.cur->prev, ring.cur, ring.cur->next, ring.cur->next->next};
  for (int i = 0; i < 5; ++i) {
    const EntryLook& l = lookOf(around[i]->Code, ring.keys);
    if (i != 2) NeighbourFrames[i] = l.neighbour;
    NeighbourAmounts[i] = ring.keys && i != 2 && l.neighbour == 1482 ? 0 : around[i]->Amount;
  }
  ++AnimCount;
  if (BarCount < 11) {
    ShowSelected = ShowNeighbours = 1;
    ++BarCount;
    BarY = 210 - 2 * BarCount;
  }
  if (UseRequest != 0) {
    if (ring.keys)
      useKey();
    else
      useItem();
  }
  if (CloseRequest != 0) {
    ++BarCount;
    if (BarCount == 17) playSound(34);
    if (BarCount < 17) {
      EffectFrame = 0;
      BarY = 190 + 4 * (BarCount - 10);
    } else {
      Owner->NextState = 1;
      CloseRequest = 0;
      removeFillers(ring);
    }
  }
}

// The selected entry shown, then its use effect, then the bar sinking away.
void ItemSelectScreen::animateUse()
{
  if (BarCount < 16) {
    EffectFrame = 0;
    ShowSelected = 1;
    ShowNeighbours = 0;
  } else if (BarCount <= 35) {
    EffectFrame = 1413 + (BarCount - 16) / 2;
    ShowSelected = ShowNeighbours = 0;
  } else if (BarCount <= 46) {
    EffectFrame = 3;
    BarY = 190 + 3 * (BarCount - 35);
  } else {
    EffectFrame = 3;
  }
}

void ItemSelectScreen::useItem()
{
  ++BarCount;
  const char code = CurItem->Code;
  if (BarCount == 12) {
    const HeroConstants& hero = Owner->constants();
    if (code >= 34 && code <= 37) {
      playSound(35);
      startTimedItem(Owner, code);
    } else if (code >= Thunder && code <= Mine) {
      playSound(35);
      Owner->HandItem = code;
      Owner->HandItemCount = static_cast<char>(code == Thunder ? 0 : CurItem->Amount);
      const bool cpu = hero.index == 1;
      hero.table[50] = code == Bomb ? (cpu ? CPU_ThrowBomb : FAN_ThrowBomb)
                       : code == Mine ? (cpu ? CPU_DropMine : FAN_DropMine)
                                      : (cpu ? CPU_ThunderAttack : FAN_ThunderAttack);
    } else if (code == KeyRingSwitch) {
      playSound(37);
      Owner->ItemHoldCount = 0;
      BarCount = 0;
      *hero.itemFlag = 2;
      UseRequest = 0;
      deleteItemNOTHING();
      return;
    }
  }
  animateUse();
  if (BarCount == 47) {
    ItemNode* used = CurItem;
    deleteItemNOTHING();
    Owner->NextState = 1;
    if (CurItem == used && used->Code > Mine && !isItemFiller(used->Code)) {
      if (used->Amount <= 1)
        deleteItem();
      else
        --used->Amount;
    }
    UseRequest = 0;
  }
}

void ItemSelectScreen::useKey()
{
  const char code = CurKey->Code;
  const int warp = static_cast<unsigned char>(getAttrWarp(Owner->X, Owner->Y));
  if (code >= SaveCard && code <= 54 && warp != 1 && !(code == SpecialKey && warp == SpecialDoorWarp))
    CloseRequest = 1;
  if (code == Stage2Key && Stage2SAVE[15] != 0) {
    CloseRequest = 1;
    UseRequest = 0;
    return;
  }
  ++BarCount;
  if (BarCount == 14) playSound(code == 58 ? 49 : 38);
  animateUse();
  if (BarCount != 47) return;
  ItemNode* used = CurKey;
  deleteKeyNOTHING();
  Owner->NextState = 1;
  UseRequest = 0;
  if (CurKey != used) return;  // a filler: nothing to use
  auto openWith = [&](char state, char warpCode) {
    Owner->NextState = state;
    Owner->Attribute = 4;
    if (warpCode != 0) Owner->WarpCode = warpCode;
  };
  if (code == SpecialKey) {
    // The special door's script takes over from here.
    if (used->Amount == 5 && warp == SpecialDoorWarp) {
      openWith(77, 0);
      deleteKey();
      filledHook(HeroHooks.openSpecialDoor, "openSpecialDoor")(Owner->heroIndex());
    }
  } else if (code >= 55 && code <= 69 && warp == code - 53) {
    // Key 61 starts the stage-2 floor event and 62 the stage-3 door, in the stages that have them.
    if (code != Stage2Key) openWith(77, 0);
    if (code == Stage3Key) filledHook(HeroHooks.openStage3Door, "openStage3Door")(Owner->heroIndex());
    if (code == Stage2Key) filledHook(HeroHooks.startCellDoorRescue, "startCellDoorRescue")(Owner->heroIndex());
    deleteKey();
  } else if (code >= SaveCard && code <= 54 && warp == 1) {
    openWith(78, code);
    if (code == 53 || code == 54) {
      if (used->Amount <= 1)
        deleteKey();
      else
        --used->Amount;
    }
  }
}

void ItemSelectScreen::show()
{
  const int y = BarY + SCRHeight - 200;
  if (EffectFrame != 0) showFixedItemFrame(BarX, y, EffectFrame);
  const int x = BarX + TurnOffset;
  if (ShowSelected != 0) {
    showFixedItemFrame(x, y, NeighbourFrames[2]);
    if (ShowKeyCounter != 0) {
      showFixedItemFrame(160, 25, 1484 + NeighbourAmounts[2]);
      ShowKeyCounter = 0;
    } else {
      showAmount(x - 1, y, NeighbourAmounts[2]);
    }
  }
  if (ShowNeighbours != 0) {
    constexpr int offsets[5] = {-60, -30, 0, 30, 60};
    for (int i : {0, 1, 3, 4}) {
      showFixedItemFrame(x + offsets[i], y, NeighbourFrames[i]);
      showAmount(x + offsets[i] - 1, y, NeighbourAmounts[i]);
    }
  }
}

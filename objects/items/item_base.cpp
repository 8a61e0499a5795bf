/*
 * Runs the life the pick-ups share: they lie on the floor, get marked by a hero's scan, wait a few
 * ticks, give and vanish. The scan writes only NextState and picker; process() handles the current
 * state first and endFrame() then commits the request, so the wait starts one frame later. States
 * outside the common ones go to stepOther(), and a process() result of 0 ends the item.
 */
#include "objects/items/item_base.h"

#include <cstdlib>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "world/effects/bursts.h"

char ItemBase::endFrame()
{
  if (NextState != 0) {
    // The wait before the gift counts StateTime from here, so it must start at 0 with the new
    // state. A NextState of 0 means no request.
    StateTime = 0;
    CurState = NextState;
    NextState = 0;
  }
  ++StateCount;
  return 1;
}

bool itemOfKindLeft(std::initializer_list<unsigned char> kinds)
{
  bool left = false;
  forEachItem([&](const ItemBase& item) {
    for (unsigned char k : kinds)
      left = left || item.kind == k;
  });
  return left;
}

Player* ItemBase::pickerHero() const { return heroByIndex(picker); }

int ItemBase::row(int lift) const { return Y - Z + BaseHeight - lift; }

void ItemPickup::setUp(int x, int y, unsigned char itemKind, const ItemLook& look, int amount, char* flag)
{
  X = x;
  Y = y;
  kind = itemKind;
  Look = look;
  Amount = amount;
  Flag = flag;
  FloorHeight = getZHeight(x, y);
  CurFrame = look.base;
}

void ItemPickup::place(int x, int y, int z, unsigned char itemKind, const ItemLook& look, int amount, char* flag,
                       int sparkleDx, int sparkleLift)
{
  setUp(x, y, itemKind, look, amount, flag);
  // A z of 0 means the floor, whatever its height. Z must be set before the sparkle, whose row is
  // computed from it.
  if (z == 0) {
    Z = FloorHeight;
    CurState = LandState;
    addSparkle(sparkleDx, sparkleLift);
  } else {
    Z = z;
    CurState = 15;
  }
}

void ItemPickup::addSparkle(int dx, int lift) { EffectList.addActor(new EffectItem(X - dx, Y, row(lift))); }

char ItemPickup::process()
{
  switch (CurState) {
    case 15:
      CurFrame = Look.base;
      Z = getZHeight(X, Y);
      CurState = LandState;
      break;
    case 11:
      CurFrame = lookFrame();
      break;
    case 13:
      CurFrame = lookFrame();
      // With the usual delay of 7, StateTime runs from 0 to 7 over eight waiting frames and the
      // gift falls in the ninth.
      if (StateTime <= GiveDelay) {
        ++StateTime;
        break;
      }
      if (Player* hero = pickerHero())
        give(*hero);
      if (Flag != nullptr)
        *Flag = 0;
      return 0;
    default:
      if (stepOther() == 0)
        return 0;
      break;
  }
  return endFrame();
}

void ItemPickup::showShadow()
{
  const int odd = StateCount & 1;
  putSprite(X - 4 - odd, row(), 4, 266 - odd);
}

void ItemPickup::show()
{
  showShadow();
  showItemFrame(X, row(Look.lift), CurFrame);
  showAmount(X);
}

void ItemPickup::showAmount(int x) { showItemAmount(x, row(), Amount); }

void showItemAmount(int x, int row, int amount)
{
  if (amount <= 1)
    return;
  // 25 draws sprite 271 at x and 274 at x + 8; a single digit keeps the right-hand place.
  if (amount / 10 % 10 != 0)
    putSprite(x, row - 3, 4, 269 + amount / 10 % 10);
  putSprite(x + 8, row - 3, 4, 269 + amount % 10);
}

void giveInventory(Player& hero, char code, int amount)
{
  if (hero.ItemScreen == nullptr)
    return;
  hero.ItemScreen->addItem(code, static_cast<int8_t>(amount));
  if (hero.HandItem == code)
    hero.HandItemCount = static_cast<char>(hero.ItemScreen->getNumberItem(code));
}

char pickItemInReach(Player& hero)
{
  for (Itemactor* a = ItemList.head; a != nullptr; a = a->next) {
    auto* item = static_cast<ItemBase*>(a);
    if (static_cast<unsigned char>(item->CurState) > 11 || std::abs(hero.Z - item->Z) > 6) continue;
    if (!(hero.Y - hero.HalfDepth < item->Y && item->Y < hero.Y + hero.HalfDepth)) continue;
    // Flip 1 reaches left: a hero at X 100 takes items from X 71 to 114, otherwise from 86 to 129.
    const bool inReach = hero.Flip == 1 ? hero.X - 30 < item->X && item->X < hero.X + 15
                                        : hero.X - 15 < item->X && item->X < hero.X + 30;
    if (!inReach) continue;
    item->NextState = 13;
    item->picker = hero.heroIndex();
    return static_cast<char>(item->kind);
  }
  return 0;
}

#include "objects/items/item_drops.h"

#include <cstdlib>

#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/system/run_settings.h"
#include "engine/maps/zmap.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"

namespace {

// The item for a draw e of 0 to 127. Drops are never one-shot: no flag byte.
Itemactor* dropItem(int x, int y, int e)
{
  if (e <= 1) return new ItemEnergy3(x, y, 0, nullptr);
  if (e <= 8) return new ItemEnergy1(x, y, 0, nullptr);
  if (e <= 29) return new ItemDrink(x, y, 0, -80, nullptr);
  if (e <= 46) return new ItemDrink(x, y, 0, 80, nullptr);
  if (e <= 66) return ItemBomb::pickUp(x, y, 1, nullptr);
  if (e <= 86) return ItemMine1::pickUp(x, y, 0, 1, nullptr);
  if (e <= 97) return new ItemPowerGlove1(x, y, 0, 1, nullptr);
  if (e <= 108) return new ItemSpeedGlove1(x, y, 0, 1, nullptr);
  if (e <= 119) return ItemRocketPunch::pickUp(x, y, 0, 0, 1, nullptr);
  return new ItemRoller1(x, y, 0, 1, nullptr);
}

}  // namespace

void processItemCreate(int x, int y, int gems)
{
  if (rand() % 100 < ItemCreateProbability) {
    ItemList.addActor(dropItem(x, y, rand() & 127));
    return;
  }
  if (gems <= 4) {
    ItemList.addActor(new Gem(x, y, 0, gems));
    return;
  }
  ItemList.addActor(new Gem(x, y, 0, 4));
  const int h = getZHeight(x, y);
  // The extra gems go to the spots around the point whose floor is level with it, each used once.
  int spot = 0;
  auto nextSpot = [&](int& sx, int& sy) {
    for (; spot < 8; ++spot) {
      sx = x + PopX[spot];
      sy = y + PopY[spot];
      if (std::abs(getZHeight(sx, sy) - h) <= 6) {
        ++spot;
        return true;
      }
    }
    return false;
  };
  int sx = 0, sy = 0;
  const int extra = gems >= 8 ? 1 : gems - 4;
  const int type = gems >= 8 ? 4 : 1;
  for (int n = 0; n < extra && nextSpot(sx, sy); ++n)
    ItemList.addActor(new Gem(sx, sy, 0, type));
}

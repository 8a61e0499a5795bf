/*
 * Sets the look of the simple pick-ups and what they give; ItemPickup runs their lives and calls
 * give() just before the item ends. The timed items refresh a running counter or else add an
 * effect object to the hero's list, and the inventory items go through giveInventory(). The jump
 * shoes also carry a respawner, which moves to ControlList on the pick and later builds new shoes.
 */
#include "objects/items/pickups.h"

#include "engine/actors/process_lists.h"
#include "heroes/items/timed_items.h"
#include "heroes/player.h"

namespace {

constexpr int16_t kExtendedTime = 1000;
constexpr int16_t kExtendedGodTime = 1200;
// The shoes come back 302 ticks after the pick: the respawner counts past 300 from 0.
constexpr int kJumpShoesDelay = 300;

}  // namespace

ItemEnergy::ItemEnergy(int x, int y, int z, char* flag, unsigned char itemKind, const ItemLook& look, int percent)
    : Percent(percent)
{
  place(x, y, z, itemKind, look, 0, flag);
}

// The product comes before the division: a MaxEnergy of 120 at 25 percent adds 30.
void ItemEnergy::give(Player& hero) { hero.HP += hero.MaxEnergy * Percent / 100; }

ItemEnergy1::ItemEnergy1(int x, int y, int z, char* flag) : ItemEnergy(x, y, z, flag, 11, {14, 1, 14, 7}, 25) {}

ItemEnergy2::ItemEnergy2(int x, int y, int z, char* flag) : ItemEnergy(x, y, z, flag, 12, {5, 1, 8, 7}, 100) {}

ItemEnergy3::ItemEnergy3(int x, int y, int z, char* flag) : ItemEnergy(x, y, z, flag, 13, {29, 1, 14, 7}, 50)
{
  // Makes fourteen waiting frames before the gift instead of eight.
  GiveDelay = 13;
}

ItemDrink::ItemDrink(int x, int y, int z, int heat, char* flag) : Heat(heat)
{
  place(x, y, z, 14, {heat == 80 ? 78 : 44, 3, 33, 0}, 0, flag);
}

void ItemDrink::give(Player& hero) { hero.HeatDelta += Heat; }

ItemTimeWatch1::ItemTimeWatch1(int x, int y, int z, int amount, char* flag)
{
  place(x, y, z, 16, {134, 4, 44, 0}, amount, flag);
}

// A running watch is wound up again rather than doubled.
void ItemTimeWatch1::give(Player& hero)
{
  if (hero.TimeClockTime != 0)
    hero.TimeClockTime = kExtendedTime;
  else
    hero.ItemTimeList.addItemtime(new Timeclocktime(&hero));
}

ItemGod::ItemGod(int x, int y, int z, int amount, char* flag) { place(x, y, z, 17, {229, 4, 15, 0}, amount, flag); }

void ItemGod::give(Player& hero)
{
  if (hero.GodTime != 0) {
    hero.GodTime = kExtendedGodTime;
    hero.BlinkTime = kExtendedGodTime;
  } else {
    hero.ItemTimeList.addItemtime(new Godtime(&hero));
  }
}

ControlJumpShoes::ControlJumpShoes(int x, int y, int z, char c) : X(x), Y(y), Z(z), C(c) {}

char ControlJumpShoes::process()
{
  if (counter <= kJumpShoesDelay) {
    ++counter;
    return 1;
  }
  // The last argument gives the new shoes a respawner of their own, so the cycle goes on after the
  // next pick.
  ItemList.addActor(new ItemJumpShoes(X, Y, 0, 1));
  return 0;
}

ItemJumpShoes::ItemJumpShoes(int x, int y, int z, char respawn)
{
  place(x, y, z, 20, {121, 2, 12, 0}, 0, nullptr, 7, 8);
  // Built now but not yet on ControlList, so its count does not run until the pick.
  if (respawn == 1)
    Respawner = new ControlJumpShoes(x, y, 0, 1);
}

ItemJumpShoes::~ItemJumpShoes() { delete Respawner; }

void ItemJumpShoes::give(Player& hero)
{
  if (hero.JumpShoesTime != 0)
    hero.JumpShoesTime = kExtendedTime;
  else
    hero.ItemTimeList.addItemtime(new JumpShoestime(&hero));
  if (Respawner != nullptr) {
    ControlList.addControl(Respawner);
    // The shoes are deleted right after the gift; a pointer left here would make the destructor
    // free the respawner while it is on ControlList.
    Respawner = nullptr;
  }
}

ItemInventory::ItemInventory(int x, int y, int z, int amount, char* flag, unsigned char itemKind, char code,
                             const ItemLook& look)
    : Code(code)
{
  place(x, y, z, itemKind, look, amount, flag);
}

void ItemInventory::give(Player& hero) { giveInventory(hero, Code, Amount); }

// Kind 20 is what the hero's scan returns, 37 the code in the inventory; for the gloves both
// numbers are the same.
ItemRoller1::ItemRoller1(int x, int y, int z, int amount, char* flag)
    : ItemInventory(x, y, z, amount, flag, 20, 37, {112, 4, 8, 5}) {}

ItemPowerGlove1::ItemPowerGlove1(int x, int y, int z, int amount, char* flag)
    : ItemInventory(x, y, z, amount, flag, 34, 34, {245, 3, 25, 0}) {}

ItemSpeedGlove1::ItemSpeedGlove1(int x, int y, int z, int amount, char* flag)
    : ItemInventory(x, y, z, amount, flag, 35, 35, {271, 2, 20, 0}) {}

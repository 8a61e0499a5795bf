#include "scripts/stage7/floor_pad.h"

#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_heroes.h"
#include "objects/items/item_base.h"
#include "objects/terrain/terrain_cells.h"

namespace {

constexpr char BackBank = 14;
constexpr int PressSound = 53;

template <class Rider>
void ride(Rider& rider, int height)
{
  rider.Z = height;
  rider.FloorHeight = height;
}

}  // namespace

FloorPad::FloorPad(int x, int y, int columns, int rows, int base)
    : Top(base + 8), Base(base), Columns(columns), Rows(rows)
{
  X = x;
  Y = y;
}

char FloorPad::isIn(int x, int y, int z) const
{
  return x >= X && x < X + 8 * Columns && y >= Y && y < Y + 8 * Rows && z <= Top ? 1 : 0;
}

char FloorPad::isIn2(int x, int y, int z) const
{
  return isIn(x + 8, y, z) || isIn(x - 8, y, z) || isIn(x, y, z) ? 1 : 0;
}

void FloorPad::changeHeight(char down)
{
  const int height = down != 0 ? Base : Top;
  terrain::writeFlatBlock(X / 8, Y / 8, Columns, Rows, height);
  for (Realactor* e = EnemyList.head; e != nullptr; e = e->next)
    if (isIn(e->X, e->Y, e->Z)) ride(*e, height);
  for (Itemactor* i = ItemList.head; i != nullptr; i = i->next) {
    auto* item = static_cast<ItemBase*>(i);
    if (isIn(item->X, item->Y, item->Z)) ride(*item, height);
  }
  terrain::forLiveHeroes([&](Player& hero) {
    if (isIn(hero.X, hero.Y, hero.Z)) ride(hero, height);
  });
}

int FloorPad::standingOn() const
{
  int on = 0;
  for (int n = 1; n <= 2; ++n)
    if (const ScriptHero h = hero(n); h.isLive() && isIn(h.object->X, h.object->Y, h.object->Z)) on |= n;
  return on;
}

bool FloorPad::heldDown() const
{
  for (int n = 1; n <= 2; ++n)
    if (const ScriptHero h = hero(n); h.isLive() && isIn2(h.object->X, h.object->Y, h.object->Z)) return true;
  return false;
}

PlayButton::PlayButton(int x, int y, int base, int frame) : FloorPad(x, y, 5, 2, base)
{
  CurFrame = frame;
  changeHeight(0);
}

char PlayButton::process()
{
  if (Pressed == 0) {
    // Each hero on it presses on its own, as the keypad's keys do.
    for (int n = 1; n <= 2; ++n) {
      if ((standingOn() & n) == 0) continue;
      changeHeight(1);
      Pressed = 1;
      playSound(PressSound);
    }
  } else if (!heldDown()) {
    changeHeight(0);
    Pressed = 0;
  }
  return 1;
}

void PlayButton::show()
{
  if (Pressed == 0) putSprite(X - 2, Y - Top + BaseHeight - 1, BackBank, CurFrame);
}

char PlayButton::who_On() const { return (standingOn() & 1) == 0 && (standingOn() & 2) != 0 ? 2 : 1; }

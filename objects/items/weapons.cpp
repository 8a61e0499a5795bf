/*
 * Moves and sets off the weapon forms of the bomb, the mine and the rocket fist, and the bomb the
 * enemies throw. The static factories build an item either as a pick-up, which lives by
 * ItemPickup::process(), or as a weapon, whose own states process() hands to stepOther(). The hit
 * searches walk the actor lists directly and pass the blow to the victim's own method, or set its
 * next state. EnemyBomb is not an item: it has its own process() and frame count, and its blast
 * looks for scenery and heroes only.
 */
#include "objects/items/weapons.h"

#include <cstdlib>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/pang_effects.h"
#include "objects/items/blasts.h"
#include "objects/items/bounce_height.h"

namespace {

constexpr int kBombKind = 32;
constexpr int kMineKind = 33;
constexpr int kFistKind = 36;
// These four states lie above 11, so the hero's scan passes over a weapon in use, and none is 13
// or 15, so ItemPickup::process() sends them to stepOther().
constexpr int kThrownState = 21;
constexpr int kArmedState = 19;
constexpr int kBlastState = 20;
constexpr int kDropState = 17;

// Each hero that is in play, by index.
template <class Visit>
void forLiveHeroes(Visit visit)
{
  for (int i = 1; i <= 2; ++i) {
    Player* hero = heroByIndex(i);
    if (hero != nullptr && (i == 1 ? CPUIsLive : FANIsLive) != 0)
      visit(*hero);
  }
}

// The blast box of the bombs around (x, y, z): 20 rows of depth, 40 pixels across, 20 of height.
bool inBlast(const Realactor& a, int x, int y, int z)
{
  return std::abs(a.Y - y) < 20 && std::abs(a.X - x) < 40 && std::abs(a.Z - z) < 20;
}

// Side handed to a blast's victim: 1 when it stands left of the blast.
char sideOf(const Realactor& a, int x) { return a.X < x ? 1 : 0; }

}  // namespace

// ---- Bomb ------------------------------------------------------------------------------------

ItemBomb* ItemBomb::pickUp(int x, int y, int amount, char* flag)
{
  auto* bomb = new ItemBomb;
  bomb->place(x, y, 0, kBombKind, {224, 1, 1, 0}, amount, flag);
  // The lying bomb's shadow sits a little above the floor.
  bomb->FloorHeight += 2;
  return bomb;
}

ItemBomb* ItemBomb::thrown(int x, int y, int z, char flip)
{
  auto* bomb = new ItemBomb;
  bomb->setUp(x, y, kBombKind, {225, 8, 3, 0}, 1, nullptr);
  bomb->CurState = kThrownState;
  bomb->Flip = flip;
  bomb->Direction = flip != 0 ? -1 : 1;
  bomb->Z = z;
  int startX = x + 20 * bomb->Direction;
  const unsigned short h = getZHeight(startX, y);
  if (h == ZHeightPit)
    bomb->Gap = 1;
  else if (h > z)
    startX = x;  // against a higher step the bomb leaves from the thrower
  bomb->X = startX;
  // x is kept in 1/256 pixels: a speed of 768 is 3 pixels a tick, so from 100 the value goes from
  // 25600 to 26368, which is 103.
  bomb->FixedX8 = startX << 8;
  bomb->VSpeed = 9;
  bomb->HSpeed = 768;
  bomb->FloorHeight = getZHeight(startX, y);
  return bomb;
}

void ItemBomb::give(Player& hero) { giveInventory(hero, kBombKind, Amount); }

char ItemBomb::stepOther()
{
  if (CurState != kThrownState)
    return 1;
  CurFrame = 225 + (StateTime / 8) % 3;
  int step = Direction * HSpeed;
  ++StateTime;
  // The bomb goes off once its vertical speed is below 2, or on tick 501 at the latest, at the
  // place where the previous frame left it.
  if (VSpeed < 2 || StateTime > 500) {
    scanAttack();
    return 0;
  }
  const int vz = VSpeed - RiseTicks;
  int h = 0;
  // Once set, Gap stays set: the way ahead is no longer checked for walls, h stays 0 and the
  // height step is told there is no floor.
  if (Gap == 0) {
    h = getZHeight((FixedX8 + step) >> 8, Y);
    if (h == ZHeightPit) {
      Gap = 1;
    } else if (h > Z) {
      // A floor ahead that is higher than the bomb is a wall. The bomb keeps its column for this
      // tick, with the floor under it, and moves back from the next one.
      Direction = -Direction;
      h = getZHeight(X, Y);
      step = 0;
    }
  }
  BombHeight{Z, VSpeed, HSpeed, FallTicks, RiseTicks}.step(vz, h, Gap == 0, 1, 2, X, Y);
  FixedX8 += step;
  X = FixedX8 >> 8;
  FloorHeight = getZHeight(X, Y);
  // Fell into a gap: gone without a blast once well below the view.
  if (row() > ViewY + SCRHeight + 100)
    return 0;
  return 1;
}

void ItemBomb::scanAttack()
{
  for (Realactor* e = EnemyList.head; e != nullptr; e = e->next) {
    // Bit 4 of Attribute exempts an enemy. The bodies on Enemy2List have no such test here and are
    // sent to state 76 instead.
    if ((e->Attribute & 4) == 0 && inBlast(*e, X, Y, Z))
      e->setAttacked(16, sideOf(*e, X), 76);
  }
  for (Realactor* e = Enemy2List.head; e != nullptr; e = e->next) {
    if (inBlast(*e, X, Y, Z))
      e->NextState = 76;
  }
  blastScenery(X, Y, Z, 16, Flip);
  for (Itemactor* i = ItemList.head; i != nullptr; i = i->next) {
    auto* mine = dynamic_cast<ItemMine1*>(i);
    // Setting CurState directly lets the mine go off in its next process(), without waiting for
    // endFrame() to commit a request.
    if (mine != nullptr && mine->kind == kMineKind && mine->CurState == kArmedState && std::abs(mine->Y - Y) < 18 &&
        std::abs(mine->X - X) < 38 && std::abs(mine->Z - Z) < 20)
      mine->CurState = kBlastState;
  }
  forLiveHeroes([&](Player& hero) {
    // The thrower gets no exemption: either live hero with bit 1 set is hit.
    if ((hero.Attribute & 1) != 0 && inBlast(hero, X, Y, Z))
      hero.setAttacked(16, sideOf(hero, X), 0);
  });
  bang(X, Y, row(4));
}

void ItemBomb::show()
{
  const int odd = StateCount & 1;
  putSprite(X - 6 + odd, Y - FloorHeight + BaseHeight, 4, 265 + odd);
  if (Flip != 0)
    showFlipItemFrame(X, row(), CurFrame);
  else
    showItemFrame(X, row(), CurFrame);
  showAmount(X);
}

// ---- Mine ------------------------------------------------------------------------------------

ItemMine1* ItemMine1::pickUp(int x, int y, int z, int amount, char* flag)
{
  auto* mine = new ItemMine1;
  mine->place(x, y, z, kMineKind, {193, 1, 30, 0}, amount, flag);
  // Lying or not, the mine settles on the floor in its first frame.
  mine->CurState = 15;
  return mine;
}

ItemMine1* ItemMine1::laid(int x, int y, int z)
{
  auto* mine = new ItemMine1;
  mine->setUp(x, y, kMineKind, {193, 1, 30, 0}, 0, nullptr);
  // State 15 puts the mine on the floor in its first process() and then turns it into LandState,
  // here armed instead of 11.
  mine->LandState = kArmedState;
  mine->CurState = 15;
  mine->Blink = 1;  // never drawn as a pick-up, even in the frame it lands
  mine->Z = z;
  return mine;
}

void ItemMine1::give(Player& hero) { giveInventory(hero, kMineKind, Amount); }

char ItemMine1::stepOther()
{
  // The victims were already hit by scanStepOn() the frame before, or by the bomb that set the
  // mine off; this frame only makes the bang and ends the mine.
  if (CurState == kBlastState) {
    bang(X, Y, row());
    return 0;
  }
  if (CurState != kArmedState)
    return 1;
  Blink = 1;
  if (scanStepOn() != 0) {
    CurState = kBlastState;
    // The reset also makes the test below true in this same frame, so the warning sounds as the
    // mine is stepped on when a hero is near.
    StateCount = 0;
  }
  if (StateCount % 50 == 0) {
    bool near = false;
    forLiveHeroes([&](Player& hero) { near = near || (std::abs(hero.Y - Y) < 30 && std::abs(hero.X - X) < 60); });
    if (near)
      playSoundStereo(16, X, Y, 0);
  }
  return 1;
}

char ItemMine1::scanStepOn()
{
  // Only a foot on the ground sets the mine off.
  auto onMine = [&](const Realactor& a) {
    return a.InAir == 0 && std::abs(a.Y - Y) < 10 && std::abs(a.X - X) < 20 && std::abs(a.Z - Z) <= 6;
  };
  // An actor exactly above the mine counts as left of it, unlike in sideOf().
  auto side = [&](const Realactor& a) -> char { return a.X <= X ? 1 : 0; };
  char hit = 0;
  for (Realactor* e = EnemyList.head; e != nullptr; e = e->next) {
    if ((e->Attribute & 4) == 0 && onMine(*e)) {
      e->setAttacked(12, side(*e), 77);
      hit = 1;
    }
  }
  for (Realactor* e = Enemy2List.head; e != nullptr; e = e->next) {
    if ((e->Attribute & 4) == 0 && onMine(*e)) {
      e->NextState = 76;
      hit = 1;
    }
  }
  forLiveHeroes([&](Player& hero) {
    if ((hero.Attribute & 1) != 0 && onMine(hero)) {
      hero.setAttacked(12, side(hero), 77);
      hit = 1;
    }
  });
  return hit;
}

void ItemMine1::showShadow()
{
  const int odd = StateCount & 1;
  putSprite(X - 6 - odd, row(), 4, 264 - odd);
}

void ItemMine1::show()
{
  if (Blink != 0) {
    putSprite(X - 1, row(2), 4, 83 + (StateCount & 1));
    return;
  }
  ItemPickup::show();
}

// ---- Rocket fist -----------------------------------------------------------------------------

ItemRocketPunch* ItemRocketPunch::pickUp(int x, int y, int z, char flip, int amount, char* flag)
{
  auto* fist = new ItemRocketPunch;
  const int floor = getZHeight(x, y);
  // The added 30 normally makes the height nonzero, so place() starts the fist in the air without
  // a sparkle: with z 0 over a floor of 12 it starts at 42 and lands at 12 in its first frame.
  fist->place(x, y, (z == 0 ? floor : z) + 30, kFistKind, {297, 5, 25, 0}, amount, flag);
  fist->Flip = flip;
  return fist;
}

ItemRocketPunch* ItemRocketPunch::fired(int x, int y, int z, char flip, char owner)
{
  auto* fist = new ItemRocketPunch;
  fist->setUp(x, y, kFistKind, {219, 1, 1, 0}, 0, nullptr);
  fist->Flip = flip;
  fist->Owner = owner;
  fist->Z = (z == 0 ? fist->FloorHeight : z) + 30;
  fist->CurState = kThrownState;
  return fist;
}

void ItemRocketPunch::give(Player& hero) { giveInventory(hero, kFistKind, Amount); }

char ItemRocketPunch::stepOther()
{
  if (CurState == kThrownState) {
    CurFrame = 219;
    Flying = 1;
    Step = Flip != 0 ? -6 : 6;
    Player* owner = heroByIndex(Owner);
    const char power = owner != nullptr ? owner->RocketPunchPower : 0;
    bool stop = scanAttack(power) != 0;
    if (!stop) {
      const unsigned short h = getZHeight(X + Step, Y);
      stop = h > Z && h != ZHeightPit;  // a wall; the fist flies over a gap
      if (!stop) {
        FloorHeight = h;
        if (X < ViewX - 30 || X > ViewX + 350)
          return 0;
      }
    }
    if (stop) {
      Step = 0;
      CurState = kDropState;
      // endFrame() raises this to 1 before the next frame, so the drop runs through counts 1 to
      // 44.
      StateCount = 0;
    }
  } else if (CurState == kDropState) {
    if (StateCount >= 45)
      return 0;
    CurFrame = 206 + (StateCount / 2) % 13;
    Flying = 0;
    // The fist drifts back against its flight direction, one pixel a frame through count 39.
    if (StateCount < 40)
      X += Flip != 0 ? 1 : -1;
    // MoveRocketHeight holds changes of Z, one for each odd count: 1 adds 6, 19 adds 0, 21 takes 1
    // off. Ending at count 45 keeps the index inside its 23 entries.
    if ((StateCount & 1) != 0)
      Z += MoveRocketHeight[StateCount / 2];
    const unsigned short floor = getZHeight(X, Y);
    if (floor != ZHeightPit && floor != ZHeightOffMap && Z < floor)
      Z = floor;
  }
  X += Step;
  Step = 0;
  return 1;
}

// Only the first target found is hit, in the order enemies, bodies, scenery, heroes; the caller
// then ends the flight.
char ItemRocketPunch::scanAttack(char power)
{
  const int sy = Y - Z;
  const int lead = Flip != 0 ? X - 5 : X + 5;
  const int trail = Flip != 0 ? X + 5 : X - 5;
  // The rows the target spans in depth, its top and feet rows, its x and half width.
  auto point = [&](int y0, int y1, int top, int feet, int x, int hw) -> int {
    // Depth is tested one row to either side of Y. Heights are compared as Y - Z rows, where a
    // smaller value is higher up. The front point wins over the rear one: for a fist at X 200
    // flying right, a target at 185 with half width 12 misses 205 but contains 195.
    const bool depth = (y0 <= Y - 1 && Y - 1 <= y1) || (y0 <= Y + 1 && Y + 1 <= y1);
    const bool height = Flip != 0 ? top < sy + 9 && sy - 9 < feet : top < sy + 9 && sy + 9 < feet;
    if (!depth || !height)
      return -1;
    if (x - hw < lead && lead < x + hw)
      return lead;
    if (x - hw < trail && trail < x + hw)
      return trail;
    return -1;
  };
  auto actorPoint = [&](const Realactor& a) {
    return point(a.Y - a.HalfDepth, a.Y + a.HalfDepth, a.Y - a.BodyHeight - a.Z, a.Y - a.Z, a.X, a.HalfWidth);
  };
  Player* owner = heroByIndex(Owner);
  const int numberRow = sy + BaseHeight;
  for (Realactor* e = EnemyList.head; e != nullptr; e = e->next) {
    if ((e->Attribute & 1) == 0)
      continue;
    const int p = actorPoint(*e);
    if (p < 0)
      continue;
    if (owner != nullptr)
      owner->createEffect(p, numberRow, power, 0);
    const char d = e->setAttacked(power, Flip, 78);
    if (owner != nullptr)
      owner->createNumberEffect(X, numberRow, static_cast<unsigned char>(d));
    return 1;
  }
  for (Realactor* e = Enemy2List.head; e != nullptr; e = e->next) {
    if ((e->Attribute & 1) != 0 && actorPoint(*e) >= 0) {
      e->setBodyAttacked(power, 73);
      return 1;
    }
  }
  for (Backactor* b = BackList.head; b != nullptr; b = b->next) {
    // Scenery occupies the depth rows from its y to its y plus its depth.
    if (point(b->Y, b->Y + b->Depth, b->Y - b->BodyHeight - b->FloorHeight, b->Y - b->FloorHeight, b->X,
              b->HalfWidth) >= 0) {
      b->setAttacked(power, 78, Flip);
      return 1;
    }
  }
  char hit = 0;
  forLiveHeroes([&](Player& hero) {
    if (hit != 0 || (hero.Attribute & 1) == 0 || actorPoint(hero) < 0)
      return;
    const char d = hero.setAttacked(power, Flip, 74);
    // The victim may be the owner itself; its object is read again after the blow.
    if (Player* o = heroByIndex(Owner))
      o->createNumberEffect(X, numberRow, static_cast<unsigned char>(d));
    hit = 1;
  });
  return hit;
}

void ItemRocketPunch::show()
{
  if (CurState != kThrownState && CurState != kDropState) {
    ItemPickup::show();
    return;
  }
  const int odd = StateCount & 1;
  putSprite(X - 6 + odd, Y - FloorHeight + BaseHeight, 4, 265 + odd);
  const int r = row(7);
  if (Flying != 0) {
    if (Flip != 0)
      putFlipSprite(X + 37, r, 4, CurFrame);
    else
      putSprite(X - 37, r, 4, CurFrame);
  } else if (StateCount % 4 != 0) {
    if (Flip != 0)
      putFlipSprite(X + 11, r, 4, CurFrame);
    else
      putSprite(X - 11, r, 4, CurFrame);
  }
}

// ---- Enemy bomb ------------------------------------------------------------------------------

EnemyBomb::EnemyBomb(int x, int y, int z, char flip, int vspeed, int hspeed, char depthStep)
{
  Flip = flip;
  Direction = flip != 0 ? -1 : 1;
  int startX = x + 20 * Direction;
  if (getZHeight(startX, y) > z)
    startX = x;
  X = startX;
  Y = y;
  Z = z;
  FixedX8 = startX << 8;
  FixedY8 = y << 8;
  VSpeed = vspeed;
  HSpeed = hspeed;
  // One unit of depthStep is half a row a tick in 8.8; the signed cast keeps -1 negative where
  // plain char is unsigned.
  DepthSpeed = static_cast<signed char>(depthStep) * 128;
  CurFrame = 1481;
  // The start position seeds the count, so bombs from different places can begin on different
  // frames. It also uses up flight time: a sum of 400 starts at 50 of the 500 that process()
  // allows.
  StateCount = (x + y + z) / 8;
  ShadowFloor = getZHeight(startX, y);
}

char EnemyBomb::process()
{
  CurFrame = 1481 + (StateCount / 4) % 8;
  StepX = Direction * HSpeed;
  StepY = DepthSpeed;
  if (VSpeed < 2 || StateCount > 500) {
    scanAttack();
    return 0;
  }
  const int vz = VSpeed - RiseTicks;
  int h = getZHeight((FixedX8 + StepX) >> 8, (FixedY8 + StepY) >> 8);
  // Only Direction turns; the depth speed keeps its sign. Both steps are dropped for this tick so
  // that h and the position belong to the same spot.
  if (h > Z) {
    Direction = -Direction;
    h = getZHeight(X, Y);
    StepX = 0;
    StepY = 0;
  }
  BombHeight{Z, VSpeed, HSpeed, FallTicks, RiseTicks}.step(vz, h, true, 4, 5, X, Y);
  FixedX8 += StepX;
  FixedY8 += StepY;
  X = FixedX8 >> 8;
  Y = FixedY8 >> 8;
  ShadowFloor = getZHeight(X, Y);
  ++StateCount;
  return 1;
}

void EnemyBomb::scanAttack()
{
  blastScenery(X, Y, Z, 12, Flip);
  forLiveHeroes([&](Player& hero) {
    // Here the whole Attribute value counts, not bit 1 alone: a hero is spared only at 0 or 4.
    if (hero.Attribute != 0 && hero.Attribute != 4 && inBlast(hero, X, Y, Z))
      hero.setAttacked(12, sideOf(hero, X), 0);
  });
  bang(X, Y, Y - Z + BaseHeight - 4);
}

void EnemyBomb::show()
{
  const int odd = StateCount & 1;
  putSprite(X - 6 + odd, Y - ShadowFloor + BaseHeight, 4, 265 + odd);
  if (Flip != 0)
    showFlipEnemy3Frame(X, Y - Z + BaseHeight, CurFrame);
  else
    showEnemy3Frame(X, Y - Z + BaseHeight, CurFrame);
}

/*
 * Two scripts that each put a key place on EffectList and trigger it when their condition is met,
 * then clear a save byte and end. The first watches only the view's position. The second reserves
 * a whole range of slots, drops seven prepared diodes at a fixed interval and then refills from
 * three tables as certain slots fall free. It ends when no slot of the range is alive, and until
 * then writes that count into the blinking counter each tick.
 */
#include "scripts/stage1/stage1_keys.h"

#include "enemies/drifters/diod.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "objects/items/pickups.h"
#include "objects/keys/key_items.h"
#include "world/stage_state.h"

namespace {

enum : char { Red = 0, Purple = 1, Blue = 2, Grey = 3 };

// One diode of the room: colour, place, the height above the view's top it falls from, and its
// slot after the first.
struct RoomDiod {
  char colour;
  int x, y;
  int above;
  int slot;
};

constexpr RoomDiod Drops[ControlKey2Stage1::DropCount] = {
    {Red, 950, 679, 10, 0},   {Red, 1172, 725, 10, 1},  {Blue, 986, 694, 10, 2}, {Blue, 1080, 696, 10, 3},
    {Blue, 900, 745, 10, 4},  {Grey, 962, 721, 10, 5},  {Grey, 1099, 672, 10, 6},
};

// The refill groups: each waits for its trigger slot to be free and counts its own clock.
struct RefillDiod {
  int clock;
  RoomDiod diod;
};
constexpr RefillDiod GroupA[3] = {
    {10, {Red, 960, 679, 2, 7}}, {50, {Purple, 1062, 725, 30, 8}}, {110, {Purple, 998, 732, 25, 9}}};
constexpr RefillDiod GroupB[3] = {
    {5, {Red, 1020, 667, 4, 10}}, {50, {Purple, 940, 694, 35, 11}}, {140, {Purple, 910, 746, 50, 12}}};
constexpr RoomDiod BlueRefills[3] = {
    {Blue, 1080, 696, 20, 13}, {Blue, 1127, 716, 30, 14}, {Blue, 972, 731, 10, 15}};

constexpr int DropInterval = 70;
constexpr int ViewLeft = 750, ViewRight = 920, ViewBottom = 280;

// The room's diodes never lock on to a point before they have seen a hero.
Diod* roomDiod(const RoomDiod& d, int firstSlot, int height)
{
  Diod* diod = makeDiod(d.colour, d.x, d.y, height, firstSlot + d.slot);
  // The cast gives null for a diode of another class, which is left as it was made.
  if (auto* dashing = dynamic_cast<DashingDiod*>(diod)) dashing->DashX = dashing->DashY = 0;
  return diod;
}

// k pixels above the top edge of the view, so the diode falls in from off the screen.
int aboveView(const RoomDiod& d) { return d.y + BaseHeight - ViewY + d.above; }

void spawn(const RoomDiod& d, int firstSlot) { Enemy2List.addActor(roomDiod(d, firstSlot, aboveView(d))); }

}  // namespace

ControlKey1Stage1::ControlKey1Stage1() : Key(new KeyPlace(300, 1166, 55)) { EffectList.addActor(Key); }

char ControlKey1Stage1::process()
{
  if (ViewX <= 150) return 1;
  triggerKeyPlace(*Key);
  Stage1SAVE[1] = 0;
  return 0;
}

DigitalNum::DigitalNum(int number) : Number(number)
{
  Y = 0;
  StateCount = 0;
}

char DigitalNum::process()
{
  StateCount += 1;
  return 1;
}

void DigitalNum::show()
{
  // Counts 0 to 15 draw nothing and 16 to 31 draw the digits, then it repeats.
  if ((StateCount / 16) % 2 == 0) return;
  // 16 gives 1 and 6, and 5 gives 0 and 5, so a leading zero is drawn; hundreds would be lost.
  const int tens = Number / 10 % 10, units = Number % 10;
  // The narrow 1 sits 8 pixels further right and one lower.
  if (tens == 1) {
    putSprite(954, 306, 14, 70 + tens);
  } else {
    putSprite(946, 305, 14, 70 + tens);
  }
  if (units == 1) {
    putSprite(967, 306, 14, 70 + units);
  } else {
    putSprite(959, 305, 14, 70 + units);
  }
}

ControlKey2Stage1::ControlKey2Stage1(int firstSlot, int lastSlot)
    : FirstSlot(firstSlot), LastSlot(lastSlot), SlotCount(lastSlot - firstSlot + 1),
      Key(new KeyPlace(836, 668, 56)), Counter(new DigitalNum(16))
{
  counter = 0;
  // Reserved slots read alive, so diodes that have not come yet already count. The tables use
  // offsets 0 to 15, so the range must hold exactly sixteen slots: one that is never filled would
  // keep the count above zero.
  for (int slot = firstSlot; slot <= lastSlot; ++slot) reserve(slot);
  // This height is provisional: drop() sets Z again from where the view is at that moment.
  for (int i = 0; i < DropCount; ++i) Diods[i] = roomDiod(Drops[i], firstSlot, Drops[i].y + BaseHeight - 240);
  EffectList.addActor(Key);
  EffectList.addActor(Counter);
}

ControlKey2Stage1::~ControlKey2Stage1()
{
  for (Diod*& diod : Diods) {
    delete diod;
    diod = nullptr;
  }
}

// Diodes fall at counts 0, 70 and so on up to 420, where the seventh goes and the refill begins in
// the same call.
void ControlKey2Stage1::drop()
{
  if (counter % DropInterval == 0 && counter / DropInterval < DropCount) {
    const int i = counter / DropInterval;
    Diods[i]->Z = aboveView(Drops[i]);
    Enemy2List.addActor(Diods[i]);
    // The list has the diode now; a pointer kept here would be deleted a second time by the
    // destructor.
    Diods[i] = nullptr;
  }
  if (counter == DropInterval * (DropCount - 1)) {
    Phase = KEY2_REFILL;
    // The increment below turns this into 1, so group A's clock starts at 1 and an entry with
    // clock 0 would not be met.
    counter = 0;
  }
  counter += 1;
}

void ControlKey2Stage1::refill()
{
  // The clock runs only while the first slot is free and is not reset between entries: group A
  // comes at 10, 50 and 110, so 40 and 60 ticks apart. The clocks within a group must rise, since
  // they are tested for equality.
  if (RefillALeft > 0 && !slotAlive(FirstSlot)) {
    const RefillDiod& next = GroupA[3 - RefillALeft];
    if (counter == next.clock) {
      spawn(next.diod, FirstSlot);
      RefillALeft -= 1;
    }
    counter += 1;
  }
  if (RefillBLeft > 0 && !slotAlive(FirstSlot + 1)) {
    const RefillDiod& next = GroupB[3 - RefillBLeft];
    if (RefillBClock == next.clock) {
      spawn(next.diod, FirstSlot);
      RefillBLeft -= 1;
    }
    RefillBClock += 1;
  }
  for (int k = 1; k <= 3; ++k) {
    // Offsets 2 to 4 are the three blue diodes of Drops; each is replaced once, without a delay.
    if (BlueRefill[k - 1] == 1 && !slotAlive(FirstSlot + 1 + k)) {
      spawn(BlueRefills[k - 1], FirstSlot);
      BlueRefill[k - 1] = 0;
    }
  }
}

char ControlKey2Stage1::process()
{
  switch (Phase) {
    case KEY2_WAIT:
      if (ViewLeft < ViewX && ViewX < ViewRight && ViewY < ViewBottom) Phase = KEY2_DROPS;
      break;
    case KEY2_DROPS:
      drop();
      break;
    default:
      refill();
      break;
  }
  const int left = aliveInRange(FirstSlot, FirstSlot + SlotCount - 1);
  // Written before the test, so the counter, which outlives this script, is left at 0.
  Counter->Number = left;
  if (left != 0) return 1;
  triggerKeyPlace(*Key);
  ItemList.addActor(new ItemEnergy2(911, 663, 0, nullptr));
  Stage1SAVE[17] = 0;
  return 0;
}

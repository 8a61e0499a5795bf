/*
 * Builds the pickups that end in a hero's key ring, and the animated place that releases a key
 * disk. Each pickup's constructor chooses a look and hands it over with the flag byte of that
 * pickup; give later passes the key code to the hero's ItemScreen through addKeyTo. Disks also put
 * up an arrow sign from keyBytes. The special key reads the piece count when it is built, so its
 * look reflects that moment, not the pick-up.
 */
#include "objects/keys/key_items.h"

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "world/effects/pang_effects.h"
#include "world/effects/signs.h"
#include "objects/keys/key_process.h"
#include "world/stage_state.h"

namespace {

constexpr unsigned char SpecialKeyCode = 51;
constexpr unsigned char OldmanKeyCode = 58;
constexpr int KeyLift = 5;

struct DiskFrames {
  int code, base, count;
};
constexpr DiskFrames kDiskFrames[] = {
    {55, 565, 12}, {56, 578, 12}, {57, 591, 12},  {59, 1355, 12}, {60, 1370, 6},
    {61, 1377, 28}, {62, 1452, 12}, {63, 1465, 16}, {64, 1550, 8},  {65, 1558, 8},
};

// A code without frames of its own takes key 55's rather than a look of no frames.
ItemLook diskLook(int code)
{
  for (const DiskFrames& f : kDiskFrames)
    if (f.code == code)
      return {f.base, 4, f.count, KeyLift};
  return {565, 4, 12, KeyLift};
}

ItemLook cardLook(int code)
{
  const int base = code == 53 ? 348 : code == 54 ? 373 : 323;
  return {base, 4, 24, KeyLift};
}

void addKeyTo(Player* hero, char code, int amount)
{
  // A hero without an item screen gets nothing. The amount is narrowed to eight bits, so 127 is
  // the largest that arrives unchanged.
  if (hero != nullptr && hero->ItemScreen != nullptr)
    hero->ItemScreen->addKey(code, static_cast<int8_t>(amount));
}

// Lies at once on the floor, without the sparkle of the other items.
void layDown(ItemPickup& item, int z)
{
  if (z == 0) {
    item.Z = item.FloorHeight;
    item.CurState = item.LandState;
  } else {
    item.Z = z;
    item.CurState = 15;
  }
}

// The hero whose pieces a special key shows: hero 1 while in play, else hero 2.
Player* countedHero()
{
  if (CPUIsLive != 0 && PlayerCPUPTR != nullptr)
    return PlayerCPUPTR;
  if (FANIsLive != 0 && PlayerFANPTR != nullptr)
    return PlayerFANPTR;
  return nullptr;
}

}  // namespace

void KeyItem::show()
{
  showShadow();
  showItemFrame(X, row(Look.lift), CurFrame);
}

KeyDisk::KeyDisk(int x, int y, int z, char code)
{
  setUp(x, y, static_cast<unsigned char>(code), diskLook(static_cast<unsigned char>(code)), 0,
        keyBytes(static_cast<unsigned char>(code)).pick);
  layDown(*this, z);
}

void KeyDisk::give(Player& hero)
{
  addKeyTo(&hero, static_cast<char>(kind), 0);
  const KeyBytes bytes = keyBytes(kind);
  // Key 61 has no sign, and an unknown code gets row 0 from keyBytes too, so neither adds one.
  if (bytes.arrowRow != 0)
    EffectList.addActor(new EffectArrowSign(bytes.arrowX, bytes.arrowY, bytes.arrowRow, bytes.lock));
}

KeyOldman::KeyOldman(int x, int y, int z)
{
  setUp(x, y, OldmanKeyCode, {1327, 3, 16, KeyLift}, 0, &Stage1SAVE[10]);
  layDown(*this, z);
}

void KeyOldman::give(Player& hero) { addKeyTo(&hero, static_cast<char>(OldmanKeyCode), 0); }

TelephoneCard::TelephoneCard(int x, int y, int z, int amount, char code, char* flag)
{
  const unsigned char c = static_cast<unsigned char>(code);
  place(x, y, z, c, cardLook(c), c == 52 ? 0 : amount, flag);
}

void TelephoneCard::give(Player& hero) { addKeyTo(&hero, static_cast<char>(kind), Amount); }

ItemLook specialKeyLook(int pieces)
{
  // Two pieces take index 1 and so base 1491; the index stops at 3, so a larger count cannot run
  // past the table.
  constexpr int Bases[] = {1533, 1491, 1505, 1519};
  if (pieces <= 0)
    return {1547, 4, 1, 0};
  return {Bases[pieces >= 4 ? 3 : pieces - 1], 4, 13, 0};
}

SpecialKey::SpecialKey(int x, int y, int z, int n, char* flag) : N(n), KeptZ(z)
{
  const Player* counted = countedHero();
  const int pieces = counted != nullptr && counted->ItemScreen != nullptr
                         ? counted->ItemScreen->getNumberKey(static_cast<char>(SpecialKeyCode))
                         : 0;
  setUp(x, y, SpecialKeyCode, specialKeyLook(pieces), 0, flag);
  Z = FloorHeight;
  CurState = 0;
  // One frame before the animation, such as 1532 for one piece; the single-frame look starts on
  // 1547 itself.
  CurFrame = Look.count > 1 ? Look.base - 1 : Look.base;
  EffectList.addActor(new EffectItemPang(x, y + 2, y - FloorHeight + BaseHeight - 14, 556, 8, 4));
}

char SpecialKey::stepOther()
{
  if (CurState == 0 && StateCount > 25) {
    CurState = 11;
    StateCount = 0;
  }
  return 1;
}

void SpecialKey::give(Player&)
{
  if (CPUIsLive != 0)
    addKeyTo(PlayerCPUPTR, static_cast<char>(SpecialKeyCode), 1);
  if (FANIsLive != 0)
    addKeyTo(PlayerFANPTR, static_cast<char>(SpecialKeyCode), 1);
}

KeyPlace::KeyPlace(int x, int y, int code) : DrawRow(y + BaseHeight - getZHeight(x, y)), Code(code)
{
  X = x;
  // DrawRow was taken from the floor at the unshifted y; only the position moves up 17. The disk
  // adds 11 back, so it lies 6 above y.
  Y = y - 17;
  CurFrame = 473;
  StateCount = 0;
}

char KeyPlace::process()
{
  if (Trigger != 1)
    return 1;
  // Counts only after the trigger: the sound comes at 1, the disk at 60 on frame 533, and the
  // actor ends at 82 on frame 555, so the disk already lies there for the last 22 steps.
  const int c = StateCount;
  CurFrame = 473 + c;
  if (c == 1)
    playSound(51);
  if (c == 60)
    ItemList.addActor(new KeyDisk(X, Y + 11, 0, static_cast<char>(Code)));
  if (c > 81)
    return 0;
  StateCount = c + 1;
  return 1;
}

void KeyPlace::show() { showItemFrame(X, DrawRow, CurFrame); }

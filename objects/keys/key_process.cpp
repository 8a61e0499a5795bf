/*
 * Turns the use of a key into changes in the world. KeyProcess picks the case by key code, lets
 * buildOpenedLock add the lift and door picture listed in kLocks, then clears the lock byte that
 * keyBytes points at. The two tables are separate but share their codes, so a new lock needs an
 * entry in both. Use a key once per lock, as each call adds its actors again.
 */
#include "objects/keys/key_process.h"
#include "engine/system/hooks.h"

#include "engine/actors/enemy_control.h"
#include "engine/actors/process_lists.h"
#include "world/stage_state.h"
#include "objects/terrain/elevators.h"
#include "objects/terrain/scenery.h"
#include "objects/terrain/terrain_cells.h"

namespace {

struct Lift {
  int x, y, drawY, heightA, heightB, frame, period;
  bool second;  // the second kind of platform (5 x 2 cells)
};
struct Door {
  int x, y, spriteY, sprite;
};
struct Lock {
  int code;
  Lift lift;
  Door door;
};

// The door's y matches the sign's y in keyBytes, and the sign's row lies 12 below spriteY, as 1012
// does below 1000 for key 55, so move a door and its sign together. Key 63 has no row here, so
// using it only clears its lock byte.
constexpr Lock kLocks[] = {
    {55, {448, 1080, 1083, 342, 382, 29, 1, false}, {462, 1079, 1000, 30}},
    {56, {144, 736, 738, 533, 572, 29, 1, false}, {158, 735, 470, 31}},
    {59, {1008, 1016, 1021, 730, 770, 29, 1, false}, {1023, 1015, 539, 30}},
    {60, {616, 896, 901, 878, 918, 29, 1, false}, {27, 895, 329, 31}},
    {64, {248, 1072, 1072, 428, 468, 44, 2, true}, {254, 1071, 911, 97}},
    {65, {656, 920, 920, 724, 764, 44, 1, true}, {662, 919, 463, 98}},
};

constexpr int NoSign = 0;

}  // namespace

// The pointers lead into the live save arrays, so writing through them changes the stage's flags.
// Key 61 has a null lock and unknown codes have two null pointers; KeyProcess writes without a
// test because each code it does so for has a lock byte.
KeyBytes keyBytes(int code)
{
  switch (code) {
    case 55: return {&Stage1SAVE[0], &Stage1SAVE[2], 475, 1079, 1012};
    case 56: return {&Stage1SAVE[16], &Stage1SAVE[9], 171, 735, 482};
    case 59: return {&Stage2SAVE[27], &Stage2SAVE[35], 1036, 1015, 551};
    case 60: return {&Stage2SAVE[32], &Stage2SAVE[39], 40, 895, 341};
    case 61: return {&Stage2SAVE[34], nullptr, 0, 0, NoSign};
    case 62: return {&Stage3SAVE[10], &Stage3SAVE[14], 1095, 1048, 913};
    case 63: return {&Stage3SAVE[13], &Stage3SAVE[15], 2441, 887, 556};
    case 64: return {&Stage7SAVE[3], &Stage7SAVE[4], 267, 1071, 923};
    case 65: return {&Stage7SAVE[16], &Stage7SAVE[14], 675, 919, 475};
    default: return {nullptr, nullptr, 0, 0, NoSign};
  }
}

void buildOpenedLock(int code)
{
  for (const Lock& l : kLocks) {
    if (l.code != code)
      continue;
    const Lift& f = l.lift;
    if (f.second)
      EffectList.addActor(new Elevator2(f.x, f.y, f.drawY, f.heightA, f.heightB, f.frame, f.period));
    else
      EffectList.addActor(new Elevator(f.x, f.y, f.drawY, f.heightA, f.heightB, f.frame, f.period));
    EffectList.addActor(new Backobj(l.door.x, l.door.y, l.door.spriteY, l.door.sprite, 0));
  }
  if (code == 55) {
    // The way from the first lift is walkable only with these two cells at its top.
    terrain::writeSecondWord(62, 135, 404);
    terrain::writeFirstWord(63, 135, 0x8194);
  }
}

void (*AddBridgeGuardsPTR)() = nullptr;

void KeyProcess(int code)
{
  switch (code) {
    case 55:
    case 56:
    case 60:
    case 63:
    case 64:
    case 65:
      buildOpenedLock(code);
      *keyBytes(code).lock = 0;
      break;
    case 59:
      buildOpenedLock(code);
      *keyBytes(code).lock = 0;
      // The bridge opens onto a pair of brawlers that keep coming back.
      filledHook(AddBridgeGuardsPTR, "AddBridgeGuardsPTR")();
      break;
    case 58:
      // The jail's script opens it once it sees the key used.
      Stage1SAVE[14] = 2;
      break;
    default:
      break;
  }
}

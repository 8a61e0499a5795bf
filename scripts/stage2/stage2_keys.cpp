/*
 * Two room scripts that poll their enemy slots or floor switches each tick and set off a key place
 * when the condition is met. The first ends after its key, leaving slow condenser respawns behind.
 * The second never ends, since its switches must go on being raised after the key has dropped.
 */
#include "scripts/stage2/stage2_keys.h"

#include "enemies/motors/condens.h"
#include "enemies/soldiers/trans1.h"
#include "engine/video/screen.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "scripts/stage2/stage2_switch.h"
#include "objects/keys/key_items.h"
#include "objects/machines/respawner.h"
#include "world/stage_state.h"

namespace {

constexpr int Now = RespawnWarningCount;  // the warning at once, the enemy 26 ticks later
constexpr int Later = 0;                  // the full delay

// Reserving the slot makes it read as alive while the respawner is still counting. Without that,
// the next tick could take the brawler for lost and send another.
void sendBrawler(int slot)
{
  ControlList.addControl(new ControlTrans1(1907, 898, 800, 950, 2, 1, 40, 2, slot, Now, 0));
  reserve(slot);
}

// The key place until it has dropped its key and left.
void trigger(KeyPlace* key)
{
  if (KeyPlace* place = listedAs<KeyPlace>(EffectList, key)) triggerKeyPlace(*place);
}

}  // namespace

ControlKey1Stage2::ControlKey1Stage2(int slotA, int slotB)
    : SlotA(slotA), SlotB(slotB), Key(new KeyPlace(1965, 860, 59))
{
  EffectList.addActor(Key);
}

char ControlKey1Stage2::process()
{
  if (Phase == KEY1S2_WAIT_VIEW) {
    if (ViewX < 1906 && ViewY < 58) {
      ControlList.addControl(new ControlCondens(2022, 898, 1, 4, 2, 40, 3, SlotA, Now));
      reserve(SlotA);
      sendBrawler(SlotB);
      Phase = KEY1S2_FIGHT;
    }
    return 1;
  }
  // The brawler is settled before the condenser is looked at, because it must have been beaten,
  // while the condenser only has to be gone.
  if (slotAlive(SlotB)) return 1;
  if (!slotBeaten(SlotB)) {
    // Lost off the map: the same brawler again, in the same slot.
    sendBrawler(SlotB);
    return 1;
  }
  if (slotAlive(SlotA)) return 1;
  trigger(Key);
  ControlList.addControl(new ControlCondens(1907, 898, 0, 4, 2, 40, 3, 0, Later));
  ControlList.addControl(new ControlCondens(2022, 898, 1, 4, 2, 40, 3, 0, Later));
  Stage2SAVE[28] = 0;
  return 0;
}

ControlKey2Stage2::ControlKey2Stage2()
{
  // The flag is 1 while the key is still to come; trigger and pattern both depend on it, and
  // dropping the key clears it.
  if (Stage2SAVE[33] == 1) {
    Key = new KeyPlace(1124, 964, 60);
    EffectList.addActor(Key);
  }
  for (int i = 0; i < 3; ++i) {
    Switch[i] = new Stage2Switch(936 + 32 * i, 928, 917, 181);
    EffectList.addActor(Switch[i]);
  }
}

char ControlKey2Stage2::process()
{
  Stage2Switch* s[3];
  for (int i = 0; i < 3; ++i) {
    s[i] = listedAs<Stage2Switch>(EffectList, Switch[i]);
    if (s[i] == nullptr) return 1;
  }
  // The pattern leaves the switches as they are. They come up only when the middle one is pressed
  // too.
  if (Stage2SAVE[33] == 1 && Key != nullptr && s[0]->Down == 1 && s[1]->Down == 0 && s[2]->Down == 1) {
    trigger(Key);
    ControlList.addControl(new ControlCondens(987, 961, 0, 4, 2, 40, 3, 0, Later));
    Stage2SAVE[33] = 0;
  }
  if (s[0]->Down == 1 && s[1]->Down == 1 && s[2]->Down == 1) {
    if (Stage2SAVE[33] == 1 && Respawns < 3) {
      ControlList.addControl(new ControlCondens(987, 961, 0, 4, 2, 40, 3, 0, Now));
      ++Respawns;
    }
    for (Stage2Switch* each : s) each->Down = 0;
  }
  return 1;
}

/*
 * Enemy waves that watch their slots and pay out when the fight is over. The first places its
 * enemies at construction, the second waits for the view and then sends them through respawners.
 * Each script returns 0 after its payout and does not run again.
 */
#include "scripts/stage2/stage2_waves.h"

#include "enemies/motors/condens.h"
#include "enemies/soldiers/trans1.h"
#include "engine/video/screen.h"
#include "scripts/kit/script_slots.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "objects/machines/respawner.h"
#include "world/stage_state.h"

namespace {

constexpr int Now = RespawnWarningCount;  // the warning at once, the enemy 26 ticks later
constexpr int Later = 0;                  // the full delay

}  // namespace

Control1Stage2::Control1Stage2(int slotA, int slotB) : SlotA(slotA), SlotB(slotB)
{
  EnemyList.addActor(new Condens(195, 1209, 0, 4, 2, 40, 3, slotA));
  EnemyList.addActor(new Condens(310, 1209, 1, 4, 2, 40, 3, slotB));
}

char Control1Stage2::process()
{
  // Nothing here asks how the condensers went, so the shoes also appear if they were lost rather
  // than beaten.
  if (!done({SlotA, SlotB})) return 1;
  ItemList.addActor(new ItemJumpShoes(320, 1181, 0, 0));
  // The condensers that return later are given slot 0 instead of the watched slots.
  ControlList.addControl(new ControlCondens(195, 1209, 0, 4, 2, 40, 3, 0, Later));
  ControlList.addControl(new ControlCondens(310, 1209, 1, 4, 2, 40, 3, 0, Later));
  Stage2SAVE[8] = 0;
  return 0;
}

Control3Stage2::Control3Stage2(int slotA, int slotB, int slotC) : SlotA(slotA), SlotB(slotB), SlotC(slotC) {}

char Control3Stage2::process()
{
  if (Phase == WAVE3S2_WAIT_VIEW) {
    // Both conditions must hold in the same tick, and the phase change makes the sending happen
    // once.
    if (ViewX > 430 && ViewY > 1160) {
      ControlList.addControl(new ControlTrans1(704, 1330, 1200, 1500, 1, 1, 40, 2, SlotA, Now, 0));
      ControlList.addControl(new ControlTrans1(734, 1350, 1200, 1500, 2, 1, 40, 2, SlotB, Now, 0));
      ControlList.addControl(new ControlTrans1(722, 1378, 1200, 1500, 1, 2, 40, 2, SlotC, Now, 0));
      // Reserved, the slots read alive while the respawners count.
      reserve(SlotA);
      reserve(SlotB);
      reserve(SlotC);
      Phase = WAVE3S2_FIGHT;
    }
    return 1;
  }
  if (!done({SlotA, SlotB, SlotC})) return 1;
  // The wave is over either way, but one brawler lost without being beaten means no items.
  if (beaten({SlotA, SlotB, SlotC})) {
    ItemList.addActor(new ItemEnergy3(670, 1350, 0, nullptr));
    ItemList.addActor(ItemMine1::pickUp(700, 1360, 0, 1, nullptr));
  }
  return 0;
}

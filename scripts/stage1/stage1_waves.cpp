#include "scripts/stage1/stage1_waves.h"

#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/tracer1.h"
#include "enemies/soldiers/trans1.h"
#include "enemies/soldiers/stander1.h"
#include "scripts/kit/script_slots.h"
#include "scripts/stage1/jail_scene.h"
#include "world/effects/bursts.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/machines/respawner.h"
#include "world/stage_state.h"

namespace {

constexpr int Now = RespawnWarningCount;  // the warning at once, the enemy 26 ticks later
constexpr int Later = 0;                  // the full delay

}  // namespace

Control1Stage1::Control1Stage1(int slot) : Slot(slot)
{
  EnemyList.addActor(new Trans1(765, 1124, 1050, 1180, 1, 1, 40, 2, slot, 0, 0, 0));
}

char Control1Stage1::process()
{
  // Beaten or lost, the item and the respawner come alike.
  if (!done({Slot})) return 1;
  ItemList.addActor(new ItemEnergy1(768, 1092, 0, nullptr));
  ControlList.addControl(new ControlTrans1(765, 1124, 1050, 1180, 1, 1, 40, 0, 0, Later, 0));
  return 0;
}

Control2Stage1::Control2Stage1(int slotA, int slotB) : SlotA(slotA), SlotB(slotB)
{
  EnemyList.addActor(new Tracer1(917, 988, 120, 60, 40, 2, slotA));
  EnemyList.addActor(new Tracer1(776, 1004, 150, 64, 40, 2, slotB));
  // The jail scene watches the same two slots.
  EffectList.addActor(new ControlEvent2(slotA, slotB));
}

char Control2Stage1::process()
{
  if (!done({SlotA, SlotB})) return 1;
  // Stage1SAVE[13] is never cleared, so the guards come back on every visit; [6] keeps the
  // reward to once a game. A tracer that fell off the map forfeits it.
  if (beaten({SlotA, SlotB}) && Stage1SAVE[6] != 0) {
    EffectList.addActor(new EffectItem(867, 1004, 856));
    ItemList.addActor(new Gem(874, 1004, 540, 10));
    Stage1SAVE[6] = 0;
  }
  ControlList.addControl(new ControlTracer1(917, 988, 128, 128, 40, 0, 0, Later));
  ControlList.addControl(new ControlTracer1(776, 1004, 150, 64, 40, 0, 0, Later));
  return 0;
}

Control3Stage1::Control3Stage1(int slotA, int slotB, int slotC) : SlotA(slotA), SlotB(slotB), SlotC(slotC)
{
  EnemyList.addActor(new Disc1(1830, 1116, 128, 64, 45, 1, slotA));
}

char Control3Stage1::process()
{
  if (!done({SlotA})) return 1;
  ControlList.addControl(new ControlStander1(1711, 1146, 128, 128, 40, 1, SlotB, 0, Now));
  ControlList.addControl(new ControlStander1(1919, 1158, 150, 64, 40, 1, SlotC, 0, Now));
  return 0;
}

Control4Stage1::Control4Stage1(int slotA, int slotB, int slotC, int slotD, int slotE, int slotF)
    : SlotA(slotA), SlotB(slotB), SlotC(slotC), SlotD(slotD), SlotE(slotE), SlotF(slotF)
{
  EnemyList.addActor(new Stander1(2204, 1100, 100, 100, 40, 1, slotA, 0));
  EnemyList.addActor(new Stander1(2508, 1116, 170, 80, 60, 1, slotB, 0));
  EnemyList.addActor(new Stander1(2464, 1156, 150, 64, 40, 1, slotC, 0));
}

char Control4Stage1::process()
{
  if (Phase == WAVE4_FIRST) {
    // Two of three done is enough; the third is not watched any more.
    if (aliveSum({SlotA, SlotB, SlotC}) <= 1) {
      ControlList.addControl(new ControlTrans1(2164, 1100, 1100, 1170, 1, 1, 40, 2, SlotD, Now, 0));
      ControlList.addControl(new ControlTrans1(2198, 1135, 1100, 1170, 2, 1, 40, 2, SlotE, Now, 0));
      ControlList.addControl(new ControlTrans1(2192, 1170, 1100, 1170, 1, 2, 40, 2, SlotF, Now, 0));
      // Reserved, the slots read alive while the respawners count, so this phase cannot end
      // before the brawlers have come.
      reserve(SlotD);
      reserve(SlotE);
      reserve(SlotF);
      Phase = WAVE4_SECOND;
    }
    return 1;
  }
  if (aliveSum({SlotD, SlotE, SlotF}) != 0) return 1;
  ControlList.addControl(new ControlStander1(2508, 1116, 128, 128, 40, 1, 0, 0, Now));
  ControlList.addControl(new ControlStander1(2325, 1180, 100, 64, 40, 1, 0, 0, Now));
  ControlList.addControl(new ControlTrans1(2420, 1160, 1050, 1170, 1, 2, 40, 2, 0, Now, 0));
  ItemList.addActor(new ItemDrink(2420, 1160, 0, -80, nullptr));
  ItemList.addActor(new ItemEnergy1(2325, 1120, 0, nullptr));
  ItemList.addActor(new ItemEnergy1(2305, 1180, 0, nullptr));
  return 0;
}

Control6Stage1::Control6Stage1(int slot) : Slot(slot)
{
  EnemyList.addActor(new Disc1(980, 1165, 128, 64, 40, 1, slot));
}

char Control6Stage1::process()
{
  if (!done({Slot})) return 1;
  ControlList.addControl(new ControlDisc1(916, 1127, 128, 64, 40, 1, 0, Now));
  return 0;
}

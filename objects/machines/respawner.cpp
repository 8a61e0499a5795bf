#include "objects/machines/respawner.h"

#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/pang_effects.h"

namespace {

// A hero whose standing state runs an event trampoline is held by a scene.
bool heldByScene(HeroStateFunc stand, HeroStateFunc event1, HeroStateFunc event2) {
  return stand == event1 || stand == event2;
}

// Only the first live hero is looked at: with hero 1 live, hero 2's scene does not matter.
bool respawnHeld() {
  if (CPUIsLive) return heldByScene(CPUCurStateFuncPTR[1], CPU_StandEvent, CPU_StandEvent2);
  if (FANIsLive) return heldByScene(FANCurStateFuncPTR[1], FAN_StandEvent, FAN_StandEvent2);
  return true;
}

}  // namespace

void showRespawnWarning(int x, int y) {
  int h = getZHeight(x, y);
  EffectList.addActor(new EffectItemPang(x, y + 2, y - h + BaseHeight - 14, 556, 8, 4));
}

bool respawnerDue(int& counter, int x, int y) {
  if (counter == RespawnWarningCount) {
    if (respawnHeld()) return false;
    showRespawnWarning(x, y);
    ++counter;
    return false;
  }
  if (counter <= RespawnFiringCount) {
    ++counter;
    return false;
  }
  return true;
}

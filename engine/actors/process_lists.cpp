/*
 * Holds the game's process lists and lets enemies far from the view stand still.
 */
#include "engine/actors/process_lists.h"

#include "engine/video/screen.h"
#include "engine/maps/zmap.h"

ActorProcesslist EnemyList;
ActorProcesslist Enemy2List;
ItemProcesslist ItemList;
EffectProcesslist EffectList;
EffectProcesslist StatusEffectList;
BackProcesslist BackList;

bool isInActiveWindow(const Realactor& actor) {
  int row = actor.Y + BaseHeight - actor.Z;
  return actor.X > ViewX - 180 && actor.X < ViewX + 500 && row > ViewY - 80 && row < ViewY + 300;
}

void ActorProcesslist::processList() {
  // A member skipped here stays in its list unchanged and runs again once the window reaches it.
  walk([](Realactor* actor) { return actor->runsOutsideView() || isInActiveWindow(*actor); });
}

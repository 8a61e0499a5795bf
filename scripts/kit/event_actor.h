// The dialogue scene's actor: drawn last of the frame (its Y lies deeper than any map row) so
// its talk page is on top, with the fields every scene of stages 1 and 2 has, in their order.
#pragma once

#include "engine/actors/actors.h"
#include "scripts/kit/script_heroes.h"

class EventActor : public Effectactor {
 public:
  explicit EventActor(int drawKey = 5000) { Y = drawKey; }

  WaitBytes waits() { return {CPUWait, FANWait}; }
  ScriptRect trigger() const { return {TriggerLeft, TriggerTop, TriggerRight, TriggerBottom}; }
  void setTrigger(const ScriptRect& r)
  {
    TriggerLeft = r.left;
    TriggerTop = r.top;
    TriggerRight = r.right;
    TriggerBottom = r.bottom;
  }
  // The waiting phase of a scene: the rectangle trigger, then the freeze; true in the tick it fires.
  bool triggerAndFreeze(const TriggerOptions& options = {}, const FreezeOptions& freezing = {})
  {
    if (!rectTrigger(trigger(), options)) return false;
    freezeLive(waits(), freezing);
    return true;
  }

  char Phase = 1;  // 1 waits for the trigger; 0 where a precondition comes first
  char CPUWait = 0, FANWait = 0;
  char ViewReady = 0;
  char Page = 0;
  int TriggerLeft = 0, TriggerTop = 0, TriggerRight = 0, TriggerBottom = 0;
  int ViewTargetX = 0, ViewTargetY = 0;
};

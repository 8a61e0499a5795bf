// The two capacitors at stage 0's gate. On the first visit the heroes are walked up, two
// warnings flash where the pair will stand, the pair waits through two pages and then fights;
// once the talk was seen later visits go straight to the fight. When both are done their
// respawners take over.
#pragma once

#include "scripts/kit/event_actor.h"
#include "scripts/kit/talk_pager.h"

class ControlEvent3 : public EventActor {
 public:
  ControlEvent3(int slotA, int slotB);
  char process() override;
  void show() override;

  int SlotA, SlotB;

 private:
  void createPair(bool waiting);
  TalkPager pager;
};

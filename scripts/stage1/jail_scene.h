// Stage 1's jail: once the cage's key is used it opens the cage; once both guards are gone and
// the heroes come close it holds the whole play, walks the heroes up and lets the old man walk
// out, talk, hand over his key and walk away. On visits after the scene it idles.
#pragma once

#include "scripts/kit/event_actor.h"
#include "scripts/kit/talk_pager.h"

class ControlEvent2 : public EventActor {
 public:
  ControlEvent2(int slotA, int slotB);
  char process() override;
  void show() override;

  int SlotA, SlotB;  // the guards

 private:
  TalkPager pager;
};

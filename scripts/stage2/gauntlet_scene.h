// The scene that opens the electric-fence arena: once the heroes are on its floor the way back
// closes, they walk to their marks, the view pans over the arena, the fight's script is created
// and two pages are spoken, then the fight starts.
#pragma once

#include "scripts/kit/event_actor.h"
#include "scripts/kit/talk_pager.h"

class Control2Stage2;

class ControlStage2Event3 : public EventActor {
 public:
  enum : char {
    EV3S2_TRIGGER = 0,
    EV3S2_FREEZE = 1,
    EV3S2_WALK = 2,
    EV3S2_ARRIVE = 3,
    EV3S2_PAN = 4,
    EV3S2_CREATE_GAUNTLET = 5,
    EV3S2_TALK = 6,
    EV3S2_END = 7,
  };
  ControlStage2Event3();
  char process() override;
  void show() override;
  // The eleven cells of the arena's upper-left edge at height h.
  static void setEdge(int h);

  Control2Stage2* Gauntlet = nullptr;

 private:
  TalkPager pager;
};

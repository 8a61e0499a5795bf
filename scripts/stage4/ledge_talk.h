// The talk on the high ledge: HighQuality waits there; once the heroes have climbed up they are
// walked to their places, the view pans, the talk is played with HighQuality acting on cue, he
// runs off, the next wave is set up and the heroes are released.
#pragma once

#include "scripts/kit/event_actor.h"
#include "scripts/kit/talk_pager.h"

class Control8Stage4 : public EventActor {
 public:
  enum : char { LEDGE_TRIGGER = 1, LEDGE_GATHER, LEDGE_GATHERED, LEDGE_AT_MARKS, LEDGE_PAN, LEDGE_TALK, LEDGE_RELEASE };
  explicit Control8Stage4(int slot);
  char process() override;
  void show() override;

  // HighQuality is reached through its slot: it runs off and is gone before the scene ends.
  int Slot;
  int Mark1X = 642, Mark1Y = 965;
  int Mark2X = 615, Mark2Y = 999;
  int Mark3X = 584, Mark3Y = 981;

 private:
  // Orders HighQuality's next state while it is there.
  void order(char state) const;
  void startPage(int page);
  TalkPager pager;
};

// The boy locked in his cell on stage 2: the first meeting, in which he pleads to be let out, and
// the rescue, in which the hero who used the cell key walks to the door, unlocks it, and the boy
// hands over a special key. Both hold play while they run.
#pragma once

#include "scripts/kit/event_actor.h"
#include "scripts/kit/talk_pager.h"

class ControlStage2Event1 : public EventActor {
 public:
  enum : char {
    EV1S2_START = 0,
    EV1S2_TRIGGER = 1,
    EV1S2_WALK = 2,
    EV1S2_ARRIVE = 3,
    EV1S2_PAN = 4,
    EV1S2_TALK = 5,
    EV1S2_END = 6,
  };
  ControlStage2Event1();
  char process() override;
  void show() override;

 private:
  TalkPager pager;
};

class ControlStage2Event2 : public EventActor {
 public:
  enum : char {
    EV2S2_TRIGGER = 0,
    EV2S2_FREEZE = 1,
    EV2S2_WALK = 2,
    EV2S2_ARRIVE = 3,
    EV2S2_PAN = 4,
    EV2S2_TALK1 = 5,
    EV2S2_TO_DOOR = 6,
    EV2S2_UNLOCK = 7,
    EV2S2_BACK = 8,
    EV2S2_TURN = 9,
    EV2S2_TALK2 = 10,
    EV2S2_END = 11,
  };
  ControlStage2Event2();
  char process() override;
  void show() override;

  // The hero who used the key, by number (1 or 2), written by whoever creates the scene: the hero
  // object itself may be replaced by a level-up while the scene runs.
  int User = 0;

 private:
  // The user while it is in play, else the first hero in play.
  int user() const;
  TalkPager before, after;
};

// Key 61 used at the boy's cell door on stage 2: starts the rescue scene, in which hero `user`
// (1 or 2) walks to the door and unlocks it.
void startCellDoorRescue(int user);

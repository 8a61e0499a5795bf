// The door to stage 3's event stage and the scene on the way back. Key 62 used before the door
// walks that hero in while the door opens, then the stage leaves for the event stage. Back from
// it, the heroes are walked to the cap, a bolt and a disk; after the talk the cap hands over key
// 63 and the rain sets in.
#pragma once

#include "engine/actors/actors.h"
#include "scripts/kit/event_actor.h"
#include "scripts/kit/talk_pager.h"

class ControlEvent3OpenDoor : public Effectactor {
 public:
  enum : char { DOOR_CLOSED = 0, DOOR_TOENTRY, DOOR_OPENING, DOOR_THROUGH, DOOR_ARRIVE, DOOR_LEAVE };

  // Held in CTREv3OpenDoor while it exists.
  ControlEvent3OpenDoor();
  ~ControlEvent3OpenDoor() override;
  char process() override;
  void show() override;
  // Key 62 used before the door by hero `number` (1 or 2): the door opens for that hero.
  void keyUsedBy(int number)
  {
    Hero = number;
    Phase = DOOR_TOENTRY;
  }

  // The hero who used the key, by number (a level-up replaces the hero object on the way in).
  int Hero = 0;
  char Phase = DOOR_CLOSED;
  char CPUWait = 0, FANWait = 0;
  char Step = 0;
  int Mark1X = 1145, Mark1Y = 1050;
  int Mark2X = 1110, Mark2Y = 1050;
};

class ControlEvent3_3 : public EventActor {
 public:
  enum : char { EV33_DELAY = 0, EV33_FREEZE, EV33_WALK, EV33_ARRIVE, EV33_TALK, EV33_END };

  // The cap in slot a, the bolt in b, the disk in c.
  ControlEvent3_3(int a, int b, int c);
  char process() override;
  void show() override;

  int SlotA, SlotB, SlotC;
  int Mark1X = 1074, Mark1Y = 1074;
  int Mark2X = 1150, Mark2Y = 1061;

 private:
  TalkPager talk_;
  bool handingOver_ = false;
};

extern ControlEvent3OpenDoor* CTREv3OpenDoor;

// Key 62 used at the stage-3 door by hero 1 or 2: the door, when placed, walks that hero in.
void openStage3Door(int heroNumber);

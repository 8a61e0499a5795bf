// The two invisible scripts that frame stage 7: the arrival scene at the entrance, played once,
// and the shaft down to the final boss.
#pragma once

#include "engine/actors/enemy_control.h"

class Control1Stage7 : public Enemycontrol {
 public:
  enum : char { ARRIVE_WAIT = 0, ARRIVE_WALK, ARRIVE_PAN, ARRIVE_FIRST, ARRIVE_SECOND, ARRIVE_END };
  char process() override;

  char State = ARRIVE_WAIT;
  char Done = 0;  // set by the balloon on show when it has been read
  char CPUWait = 0, FANWait = 0;
  int FirstSpeaker = 1, SecondSpeaker = 1;
};

class Control2Stage7 : public Enemycontrol {
 public:
  enum : char { SHAFT_WATCH = 0, SHAFT_FALL, SHAFT_FADE };
  char process() override;

  char State = SHAFT_WATCH;
};

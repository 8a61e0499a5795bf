// Stage 0's island: a capacitor sparks on it; once the heroes burst it a motor appears, and when
// no other enemy is left on the island and the heroes step onto it, the motor spins up, flies to
// its spot, talks five pages and flies off.
#pragma once

#include "scripts/kit/event_actor.h"
#include "scripts/kit/talk_pager.h"

class E1_MOTOR;
class ExpCondenser;

class ControlEvent4 : public EventActor {
 public:
  // `slot` is watched after the motor's send-off; it must name a slot no enemy uses, so that the
  // wait passes at once.
  explicit ControlEvent4(int slot);
  char process() override;
  void show() override;

  // Any enemy but the motor stands on the island.
  bool EnemyOnIsland() const;

  // Both are used only while still in their lists: they remove themselves.
  ExpCondenser* Condenser;
  E1_MOTOR* MotorChar = nullptr;
  int Slot;
  int CPUMarkX = 1420, CPUMarkY = 1151, FANMarkX = 1510, FANMarkY = 1151;

 private:
  ExpCondenser* condenser() const;
  E1_MOTOR* motor() const;
  void sparks();
  TalkPager pager;
};

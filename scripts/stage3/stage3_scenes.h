// Stage 3's first story. The ambush: in the yard right of the lower floor the heroes are stopped
// and walked up, the camera shows two held bolt squads and their captive condenser, three talks
// play while the leaders pose, then the squads are let loose. The rescue, once both leaders are
// done: the mines in the yard go off, the nearer hero frees the condenser with the key, a long
// talk plays, and the condenser leaves key 62 and walks away.
#pragma once

#include <array>

#include "scripts/kit/event_actor.h"
#include "scripts/kit/talk_pager.h"

class ControlSummonBoltCommander;
class E3_CONDENSER;

class ControlEvent3_1 : public EventActor {
 public:
  enum : char { EV31_TRIGGER = 1, EV31_WALK, EV31_ARRIVE, EV31_TALK1, EV31_TALK2, EV31_TALK3, EV31_RELEASE, EV31_FIGHT };

  // Leaders in slots a and b (their followers in the four slots after each), the condenser in c.
  ControlEvent3_1(int a, int b, int c);
  char process() override;
  void show() override;

  // Kept as made; a commander ends with its leader, so each is written only while that slot lives.
  ControlSummonBoltCommander* CommanderA;
  ControlSummonBoltCommander* CommanderB;
  E3_CONDENSER* Condenser;  // kept as made; steered only through SlotC
  int SlotA, SlotB, SlotC;
  int ViewTarget2X = 1247, ViewTarget2Y = 375;
  int Mark1X = 1350, Mark1Y = 905;
  int Mark2X = 1382, Mark2Y = 926;

 private:
  void faceLeaders(char flip) const;
  bool panned(int x, int y, int firstFrame);
  void release();
  const TalkPager* pager() const;

  TalkPager talk1_, talk2_, talk3_;
};

class ControlEvent3_2 : public EventActor {
 public:
  enum : char {
    EV32_CLEAR = 0, EV32_TRIGGER, EV32_WALK, EV32_ARRIVE, EV32_TOCONDENSER, EV32_ATCONDENSER, EV32_USEKEY,
    EV32_BACK, EV32_BACKARRIVE, EV32_TALK, EV32_LEAVE, EV32_END
  };

  // The condenser stands in c; when it is not there (the stage was left after the ambush), it is
  // put back where the ambush had it, or the rescue could never end.
  ControlEvent3_2(int a, int b, int c);
  char process() override;
  void show() override;

  int SlotA, SlotB, SlotC;
  char Swapped = 0;  // hero 2 is the near hero
  int Trigger2Left = 1296, Trigger2Top = 888, Trigger2Right = 1510, Trigger2Bottom = 951;
  int Mark1X = 1426, Mark1Y = 876;
  int Mark2X = 1440, Mark2Y = 888;

  int nearHero() const { return Swapped != 0 ? 2 : 1; }

 private:
  void clearMines();
  void startTalk();

  std::array<TalkPage, 26> pages_{};
  TalkPager talk_;
  bool handingOver_ = false;
};

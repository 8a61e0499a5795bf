// The arena at the end of stage 0: a chain of three scripts. The first closes the arena behind
// the heroes and talks; the second brings four lanes of two enemies each while the view stays in
// the arena; the third opens the way again, sends the guard off, breaks the far wall open and
// talks once more. Only the last tick of the chain marks it done, so a chain cut off by leaving
// the stage plays again on the next visit.
#pragma once

#include "engine/actors/enemy_control.h"
#include "scripts/kit/event_actor.h"
#include "scripts/kit/talk_pager.h"

class ControlEvent1 : public EventActor {
 public:
  ControlEvent1();
  char process() override;
  void show() override;

 private:
  TalkPager pager;
};

class Control5Stage1 : public Enemycontrol {
 public:
  Control5Stage1(int slotA, int slotB, int slotC, int slotD);
  char process() override;

  int Slot[4];
  int WavesLeft[4] = {2, 2, 2, 2};
  int DropLeft[4] = {1, 1, 1, 1};
  int LanesDone = 0;  // bit i: lane i has brought both its enemies
  int EndDelay = 0;

 private:
  void startLane(int lane);
  void dropItem(int lane);
};

class ControlEvent1_2 : public EventActor {
 public:
  ControlEvent1_2();
  char process() override;
  void show() override;

  int ViewTarget2X = 2780, ViewTarget2Y = 1000;

 private:
  void breakWall();
  TalkPager pager;
  TalkPager reply;
};

// The far side of the arena once broken open: its six wall pieces and the floor behind them.
void placeOpenArena();

// The arena's left side: the view may not scroll left of it while the lanes fight.
inline constexpr int ArenaViewLeft = 2607;

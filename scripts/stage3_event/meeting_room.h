// The meeting room of stage 3's event stage: the longest dialogue of the game with the cap, the
// motor, the disk, a bolt, the condenser and, once freed in stage 1, the old man; a second bolt
// walks in; the characters leave to the left one by one, a wall closes the room and the final
// wave comes. A hologram blinks on the screen throughout.
#pragma once

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"
#include "scripts/kit/event_actor.h"
#include "scripts/kit/talk_pager.h"

class Event3control1 : public EventActor {
 public:
  enum : char {
    E3C_FREEZE = 1, E3C_WALK, E3C_ARRIVE, E3C_TALK1, E3C_CONDWALK, E3C_TALK2, E3C_REGROUP, E3C_ARRIVE2,
    E3C_TALK3, E3C_OLDMAN, E3C_NOOLDMAN, E3C_TALK4, E3C_BOLTCOMES, E3C_TALK5, E3C_LEAVE, E3C_WAITGONE,
    E3C_WAVE,
  };

  // The characters' EnemyInfo slots: cap, motor, disk, bolt, condenser, old man, second bolt.
  Event3control1(int cap, int motor, int disk, int bolt, int condenser, int oldMan, int bolt2);
  char process() override;
  void show() override;

  // The characters are reached only through their slots: one that has walked out of the view
  // has removed itself.
  int CapSlot, MotorSlot, DiskSlot, BoltSlot, CondenserSlot, OldManSlot, Bolt2Slot;
  int Mark1X = 1348, Mark1Y = 370;  // hero 1's mark, or the only hero's
  int Mark2X = 1370, Mark2Y = 388;  // hero 2's mark

  // The pager of a talking phase, or null in the others.
  TalkPager* pagerOf(char phase);

 private:
  void enterPhase(char phase);
  // A walking character's order: its walk target and its walk state.
  void send(int slot, int x, int y, char state) const;
  // The character stands at (x, y), or has gone: a character that left can no longer be waited for.
  bool standsAt(int slot, int x, int y) const;
  void condenserWalk();
  void regroup();
  void boltComes();
  void leave();

  TalkPager talk1_, talk2a_, talk2_, oldMan_, noOldMan_, talk4_, talk5_;
};

// A blinking hologram at a fixed screen position: 2 ticks picture 26, 1 tick nothing, 2 ticks
// picture 27, 1 tick nothing.
class HoloMap : public Effectactor {
 public:
  HoloMap(int x, int y, int drawY);
  char process() override;
  void show() override;

  int DrawY;
};

// The final wave: two bolt squads, two nuts and two trans enemies from the right edge of the
// room. 202 ticks after the squad leaders, the nuts and the trans enemies are all done, the
// stage is over.
class Control2EventStage3 : public Enemycontrol {
 public:
  Control2EventStage3();
  char process() override;

  int ClearTicks = 0;
};

// Whether the old man freed in stage 1 takes part.
bool oldManFreed();

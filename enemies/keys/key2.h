// The keyboard key of stage 7, in three looks: it stands and watches its hero, and when the hero
// turns its back it turns the same way and creeps up from behind, stopping whenever the hero
// turns round; close enough it strikes with one of three blows.
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/table_drop.h"
#include "objects/machines/respawner.h"

class Key2 : public Enemy {
 public:
  // `spare` is only handed on to the respawner; `look` 0, 1 or any other value picks the frames.
  Key2(int x, int y, int spare, int slot, char look);

  char process() override;
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;

  // The blow against the target only, from the frame's last part. 1 on a hit.
  char scanAttack(char power, char kind);
  // Whether every probe is within 12 above (a step it jumps) or below (a ledge it drops) its feet.
  char canJump() const;
  char canGoDown() const;
  // The target hero for this tick, or nullptr when no hero is live.
  Realactor* target() const;

  char Landed = 1;    // a knock-down, throw or launch has landed
  int FallIndex = 0;  // the fall curve's step; in the blown-away pose the ticks it is still held
  int JumpDirX = 0, JumpDirY = 0;
  char Look = 0;
  int LookBase = 0;

 private:
  // The state's work; false when the key has left the game (dead or lost).
  bool stateWork();
  void go(char state);
  DropFields drop();
  void fallTo(char from, int index);
  void standState();
  void walkState();
  void turnState();
  void jumpState();
  // A blow: frames from `offset`, the strike windows (n strictly between) with their powers and
  // kinds, the end past `last`.
  struct Strike {
    int after, before;
    char power, kind;
  };
  void blowState(int offset, const Strike* strikes, int count, int last, bool endsTickOnHit);
  // The attack rule's motion: a move is kept only where the floor carries it.
  void attackMotion();
  // The hit states' motion: by the frame (× scale / 256), stopped by higher floor; true when it
  // fell off an edge.
  bool hitMotion(int scale);
  void flinchState();
  void knockedBackState();
  // The knock-down pattern of 54, 70 and 79.
  struct KnockTicks {
    int offset, window, fallTick, landCount, deathTick, getUpTick;
  };
  void knockDownState(const KnockTicks& k, bool frozenByHitStop, char shake, int hittableUntil);
  void getUp(char state);
  void blownAwayState();
  bool deadState();
};

// Brings a key back: x, y, spare, slot, look, then the count.
using ControlKey2 = Respawner<CountLastMapping<Key2, int, int, int, int, char>>;

// The walking bomb of stage 6: it homes in on a hero with a springy gait, hops small steps and
// drops small ledges, and bumps heroes. Blows and bumps make it grow instead of hurting it, from
// small to medium to large to lit; a lit bomb explodes on a touch or a light blow, or is kicked
// away by a heavy one and bounces until it explodes.
#pragma once

#include "enemies/enemy.h"
#include "objects/machines/respawner.h"

class WalkBomb : public Enemy {
 public:
  // `spare` is only kept for the respawner; `approach` picks the point around the hero it steers
  // to; `mayDrop` lets it walk down ledges of up to 40.
  WalkBomb(int x, int y, int spare, int slot, char approach, char mayDrop);

  char process() override;
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;

  // Steers toward the target (offset by Approach); false, standing still, with no target.
  bool calcAccel();
  void selectCurEnemy();
  char canJump();
  char canGoDown();
  // The bump: 1 when it touched a hero.
  char scanTouch();
  // The explosion's blast on scenery and heroes.
  void scanAttack();
  // Never used by its states.
  char canChase();

  // The hit box of its form.
  void setBox();

  static constexpr int FormSmall = 0, FormMedium = 214, FormLarge = 429, FormLit = 655;
  bool lit() const { return Form == FormLit; }

  int FallIndex = 0;
  int AccelX = 4, AccelY = 4;  // 0..74, 35 stands still
  int AimX = 0, AimY = 0;
  int Form = FormSmall;
  char Approach = 0;
  int BouncePower = 9;
  int FlightTicks = 0;
  int DropTicks = 0;
  char MayDrop = 0;

 private:
  void grow();
  void walkState();
  void knockedState();
  void growState(int frame, int nextForm);
  // Return 0 when the bomb has ended.
  char kickedState();
  char explodeState();
};

// A bomb without a slot comes back through this: x, y, spare, slot, approach, mayDrop, the count.
using ControlWalkBomb = Respawner<CountLastMapping<WalkBomb, int, int, int, int, char, char>>;

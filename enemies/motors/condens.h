// The capacitor of stages 0 to 2: bound to its home cells (warp attribute 32), it idles until a
// hero steps onto them, then walks, strikes and discharges at heroes around it. A hero who grabs,
// throws or head-butts it is held and discharged. Knocked or fallen away from home it vanishes
// and comes back at its spawn point; it is never lost.
#pragma once

#include "enemies/motors/frame_family.h"
#include "objects/machines/respawner.h"

class Condens : public FrameFamily {
 public:
  // The scripts make it as (x, y, facing, 4, 2, 40, 3, slot); `dropsGems` 0 leaves no gems.
  Condens(int x, int y, char facing, int walkOdds, int attackOdds, int spare1, int dropsGems, int slot);

  int CheckPlayerAttackingArea(int range) { return FrameFamily::CheckPlayerAttackingArea(range, 0); }
  int CheckLimitAreaOnly() const;
  // 0 none, 1 hero 1, 2 hero 2, 3 both: the live heroes standing on home cells.
  int CheckPlayerIsInThisArea() const;
  int CheckLimitArea();
  char scanAttack(char power, char kind) { return FrameFamily::scanAttack(power, kind, 14, 12); }
  // Discharges around the body straight into the heroes' pending state and energy change: the
  // first reaches hittable heroes, the second every hero that is not invulnerable.
  char scanAttackExt(char power, char heroState, int reachX, int reachZ);
  char scanAttackExt2(char power, char heroState, int reachX, int reachZ);

  int DischargeFrame = -1;
  int EdgeTurned = 0;

 protected:
  bool stateWork() override;
  void afterTick() override;
  HitRows hitRows() const override;
  Realactor* walkTarget() override;
  bool fallsOutOfView() override;
  void landAlive() override;

 private:
  void start();
  void idleState();
  void decide();
  void stand();
  void walk();
  void attack();
  void chargedAttack();
  void defend();
  void struck1();
  void struck2();
  void knockDown(char state);
  // False once it has exploded.
  bool dying();
  void warpHome();
  void revival();
  void stepped();
  void thundered();
  char discharge(char power, char heroState, int reachX, int reachZ, bool unhittableToo);
  // A window of a discharge or blow that lands once: `bit` of HitGuard shuts it.
  bool windowOpen(int bit) const { return (HitGuard & bit) == 0; }
  void goHomeOr(char state);
};

// Brings a Condens back without gems: x, y, facing, walk odds, attack odds, spare 1, gems, slot,
// then the count.
using ControlCondens = Respawner<CountLastMapping<Condens, int, int, char, int, int, int, int, int>>;

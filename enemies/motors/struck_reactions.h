// The reactions the Motor and the Mouse share: flinches and knock-backs, knock-downs, throws,
// the hold and the head-butt, the thunder, the fall and the death, each class giving its frame
// runs and the few places where the Mouse differs.
#pragma once

#include <climits>

#include "enemies/motors/frame_family.h"

// The state numbers of the Motor and the Mouse.
namespace motorstate {
inline constexpr char E_STAND = 1, E_JUMP = 2, E_ATTACK1 = 3, E_ATTACK2 = 4, E_STRUCK1 = 5, E_STRUCK2 = 6,
                      E_STRUCK3 = 7, E_DECIDE = 10, E_FALL = 11, E_FTHROW = 12, E_RTHROW = 13, E_ATTACK3 = 16,
                      E_RSTRUCK1 = 17, E_AIRSTRUCK = 18, E_STAND2 = 19, E_DSTRUCK = 20, E_DASHSTART = 21,
                      E_DASHLOOP = 22, E_DASHEND = 23, E_WALK = 30, E_ATTACKED3LV1 = 52, E_ATTACKED3LV2 = 54,
                      E_THROWNBACK = 70, E_THROWNFRONT = 71, E_CATCHHIT = 72, E_STEPPED = 73, E_BLOWNAWAY = 74,
                      E_THUNDERED = 75, E_THROWNUP = 79, E_CATCHED = 80, E_DEAD = 81;
}  // namespace motorstate

struct Reactions {
  FrameRun struck1, struck2, struck3, rstruck1, airstruck, dstruck, stepped, fthrow, rthrow, uthrow, heading, dead;
  int unhittableStruck2From;  // E_STRUCK2's frames from here on cannot be hit
  KnockDown down, air, up;
  int fThrowHitFirst, fThrowHitLast, rThrowHitFirst, rThrowHitLast;
  int catchedFrame;
  // Where the Mouse differs.
  // With no hit points left it dies in the flight from these frames.
  int fThrowDiesFrom = INT_MAX, rThrowDiesFrom = INT_MAX;
  bool rThrowLifts = false;         // the backward throw climbs by the frames' height steps
  bool rThrowDriftsForward = false;
  bool throwsTestHitPoints = true;  // a thrown body with no hit points dies in the hold
  bool headButtFirstTick = false;   // the head-butt's hit-point test comes on its first tick
};

// The Motor's hit reactions with its damage limits; the Mouse has the same rows.
FamilyHitRows struckRows(int lightBelow, int heavyFrom);

class StruckFamily : public FrameFamily {
 protected:
  using FrameFamily::FrameFamily;
  virtual const Reactions& reactions() const = 0;
  // The reaction states, the fall and the death: -1 when CurState is none of them, else 0 when
  // the enemy is gone and 1 when it goes on.
  int reaction();

 private:
  int knockBackState(const FrameRun& run);
  int struck2State();
  int knockDownState(const FrameRun& run, const KnockDown& k);
  int thrownState(const FrameRun& run, bool backwardThrow);
  int catchHitState();
  int thunderedState();
  void backToDeciding();
};

/*
 * Each tick stateWork() runs one method for CurState, which picks the frame, moves the body and
 * enters the next state when its run ends. decide() is the hub: hops, finished walks, attacks and
 * the dash's end all lead back to it. The dash passes through its start, loop and end in that
 * order. Hits, throws, the fall and death go to the shared reaction(), fed by tables built here
 * once for all mice. ActCount times the moves, and FloorProbe decides whether a step is kept,
 * cancelled or turned into a hop.
 */
#include "enemies/motors/mouse.h"

#include <algorithm>

#include "engine/audio/sound_effects.h"
#include "engine/system/timer.h"

using namespace motorstate;

namespace {

constexpr FrameRun STAND{60, 68, 2}, STAND2{170, 259, 2}, WALK{0, 53, 2}, JUMP{520, 56, 2}, DASHSTART{430, 10, 2},
    DASHLOOP{441, 54, 1}, DASHEND{496, 14, 2}, ATTACK1{580, 52, 1}, ATTACK2{640, 89, 1};
constexpr int FS_JUMPSTART = 539, FS_JUMPFALLSTART = 549, FS_JUMPEND = 555, FS_MIDDLEATTACK = 610,
              FE_MIDDLEATTACK = 614, FS_SMALLATTACK = 652, FE_SMALLATTACK = 700, FE_POWERATTACK = 708;
constexpr int StepClimb = 30;  // steps it hops and drops it will not walk off

const Reactions MouseReactions = [] {
  Reactions r{};
  r.struck1 = {731, 9, 2};
  r.struck2 = {750, 32, 2};
  r.struck3 = {791, 85, 2};
  r.rstruck1 = {1170, 16, 2};
  r.airstruck = {952, 74, 2};
  r.dstruck = {1190, 60, 1};
  r.stepped = {880, 50, 1};
  r.fthrow = {941, 92, 1};
  r.rthrow = {1041, 91, 1};
  r.uthrow = {1260, 86, 2};
  r.heading = {1141, 22, 1};
  r.dead = {790, 28, 2};
  // Only the armour makes its knock-back unhittable.
  r.unhittableStruck2From = INT_MAX;
  // The fall-start and touch-ground frames lie below the knock-down and death runs, so their
  // tests hold from the first frame and the quake frame never comes.
  r.down = {554, 562, false};
  r.air = {956, 960, false, 512, true};
  r.up = {1276, 1288, false, 256};
  r.fThrowHitFirst = 953;
  r.fThrowHitLast = 961;
  r.rThrowHitFirst = 1050;
  r.rThrowHitLast = 1059;
  r.catchedFrame = 941;
  r.fThrowDiesFrom = 1005;
  r.rThrowDiesFrom = 1099;
  r.rThrowLifts = true;
  r.rThrowDriftsForward = true;
  // With this off, a mouse without hit points is still thrown; thrownState() ends it from frame
  // 1005 of the forward flight or 1099 of the backward one.
  r.throwsTestHitPoints = false;
  r.headButtFirstTick = true;
  return r;
}();

const FamilyHitRows MouseRows = struckRows(10, 15);

constexpr FamilyStates MouseStates{E_FALL, E_DECIDE, E_DEAD, E_STRUCK1, E_STEPPED};

}  // namespace

Mouse::Mouse(int x, int y, char facing, int walkOdds, int attackOdds, int spare1, int /*spare2*/, int slot)
    : StruckFamily({EnemyFrameSet::Set2, 1, true, 8, MouseStates}) {
  // The respawner gets the odds as given, since a rebuilt mouse passes through this constructor
  // and has them raised to 1 again. A slot above 0 creates no respawner.
  place(x, y, facing, std::max(1, walkOdds), std::max(1, attackOdds), slot,
        slot > 0 ? nullptr : new ControlMouse(x, y, facing, walkOdds, attackOdds, spare1, 0, 0, 0));
  HP = 180;
  Gems = 7;
  WalkSpeedY = 192;
  CurState = E_FALL;
  OldState = E_DECIDE;
}

HitRows Mouse::hitRows() const { return {MouseRows, 0}; }
const Reactions& Mouse::reactions() const { return MouseReactions; }

Realactor* Mouse::walkTarget() {
  Realactor* t = FrameFamily::walkTarget();
  // A null result leaves Partner at the last target found.
  if (t != nullptr) Partner = t;
  return t;
}

char Mouse::idleByTimer(bool standOnOdd) const { return ((CurTimeCount & 1) != 0) == standOnOdd ? E_STAND : E_STAND2; }

bool Mouse::stateWork() {
  switch (CurState) {
    case E_STAND: idle(STAND, E_DECIDE); return true;
    case E_STAND2: idle(STAND2, E_DECIDE); return true;
    case E_DECIDE: decide(); return true;
    case E_WALK: walk(); return true;
    case E_JUMP: jump(); return true;
    case E_DASHSTART: dashStart(); return true;
    case E_DASHLOOP: dashLoop(); return true;
    case E_DASHEND: dashEnd(); return true;
    case E_ATTACK1: attack1(); return true;
    case E_ATTACK2: attack2(); return true;
    // reaction() gives -1 for a state it does not know, and that still counts as alive; only 0,
    // the enemy gone, returns false.
    default: return reaction() != 0;
  }
}

void Mouse::decide() {
  Attribute = 1;
  const Realactor* p = target();
  if (p == nullptr) {
    enter(idleByTimer(false));
    return;
  }
  // Takes the place of a dice roll: with AttackOdds 4, StateTime 2 and the hero at Y 10, X 100,
  // the sum 112 divides evenly and an attack is tried. The shorter reach is tested first, and a
  // hero outside both areas falls through to the walking test.
  if ((StateTime + p->Y + p->X) % AttackOdds == 0) {
    if (CheckPlayerAttackingArea(40, 7)) {
      enter(E_ATTACK1);
      return;
    }
    if (CheckPlayerAttackingArea(90, 7)) {
      enter(E_ATTACK2);
      return;
    }
  }
  if ((CurTimeCount + p->Y + p->X) % WalkOdds != 0) {
    enter(idleByTimer(true));
  } else if (!WalkProcess()) {
    // A hero inside the 150 by 100 area is walked to, so the dash is left for one farther off and
    // nearly level in depth.
    enter(idleByTimer(true));
  } else if (CheckPlayerAttackingArea(150, 100)) {
    enter(E_WALK);
  } else if (CheckPlayerAttackingArea(250, 10)) {
    enter(E_DASHSTART);
  } else {
    enter(idleByTimer(false));
  }
}

void Mouse::walk() {
  frameOf(WALK, ActCount);
  if (newFrame()) {
    takeFrameMoveX();
    // Depth is walked only on frames that have a sideways step, so a frame that stands still does
    // so in both directions. A WalkX of 0 then leaves pure depth movement.
    if (MoveX != 0) {
      if (WalkX == 0) MoveX = 0;
      MoveY = WalkY;
    }
  }
  getHeightXY();
  if (!canMove()) {
    // Larger Z is higher, so Z minus a probe is the drop ahead. With Z 100, a floor at 120 gives
    // -20 and a hop; a floor at 60 gives 40, and the step is only cancelled. Probe 0 leads to the
    // left, probe 2 to the right.
    const int lead = MoveX < 0 ? FloorProbe[0] : FloorProbe[2];
    if (MoveX != 0 && MoveY != 0) {
      const bool low = Z - FloorProbe[0] < StepClimb || Z - FloorProbe[1] < StepClimb || Z - FloorProbe[2] < StepClimb;
      MoveX = MoveY = 0;
      enter(low ? E_JUMP : E_STAND);
      return;
    }
    if (MoveX != 0) {
      MoveX = 0;
      if (Z - lead < StepClimb) {
        enter(E_JUMP);
        return;
      }
    } else if (MoveY != 0) {
      MoveY = 0;
      enter(E_JUMP);
      return;
    }
  }
  // The moves may have been cleared above, so the floor is probed again for the step really taken.
  // A drop of exactly 30 is still walked, one of 31 is not.
  getHeightXY();
  if (Z - (MoveX < 0 ? FloorProbe[0] : FloorProbe[2]) > StepClimb) MoveX = 0;
  getHeightXY();
  if (MoveY != 0 && Z - FloorProbe[1] > StepClimb) {
    MoveY = 0;
    return;
  }
  setCurHeight();
  if (ActCount >= WALK.last()) enter(E_DECIDE);
}

void Mouse::jump() {
  frameOf(JUMP, ActCount);
  if (newFrame()) {
    Z -= frameMoveY();
    // Frames 539 to 555 carry it along; on the others it only rises or sinks in place. A blocked
    // step clears both moves and probes again, so the floor is read where the body stays.
    if (CurFrame >= FS_JUMPSTART && CurFrame <= FS_JUMPEND) {
      if (WalkX != 0) MoveX = WalkX;
      if (WalkY != 0) MoveY = WalkY;
      getHeightXY();
      if (!canMove()) {
        MoveX = MoveY = 0;
        getHeight();
      }
      if (!canMoveinAir()) {
        MoveX = MoveY = 0;
        getHeight();
      }
      FloorHeight = std::max({FloorProbe[0], FloorProbe[1], FloorProbe[2]});
    } else {
      MoveX = MoveY = 0;
      getHeight();
    }
    // It may settle on the floor from frame 549 on, but the state still lasts until the run ends.
    if (CurFrame >= FS_JUMPFALLSTART && canStandGround()) {
      setCurHeight();
      FloorHeight = Z;
    }
  }
  if (ActCount >= JUMP.last()) enter(E_DECIDE);
}

void Mouse::dashStart() {
  frameOf(DASHSTART, ActCount);
  if (newFrame()) takeFrameMoveX();
  getHeightXY();
  if (!canMove() || canFall()) {
    MoveX = 0;
    enter(E_DASHLOOP);
    return;
  }
  if (ActCount >= DASHSTART.last()) enter(E_DASHLOOP);
}

void Mouse::dashLoop() {
  frameOf(DASHLOOP, ActCount);
  if (!frozen(ActCount) && newFrame()) {
    MoveX = Flip == 1 ? -8 * WalkSpeedX : 8 * WalkSpeedX;
    swingBlow(6, 13, 20, 20, 8, 1, false);
  }
  getHeightXY();
  const Realactor* p = target();
  if (!canMove() || canFall()) {
    MoveX = 0;
    enter(E_DASHEND);
    return;
  }
  // Facing left at X 100, a hero at 121 has been passed by more than 20 and the dash ends; at 120
  // it goes on. The null test also covers the use of p below.
  if (p == nullptr || (Flip == 1 ? X + 20 < p->X : X - 20 > p->X)) {
    enter(E_DASHEND);
    return;
  }
  // At the run's end, being level with the hero is enough to stop; otherwise the loop starts
  // again.
  if (ActCount >= DASHLOOP.last()) enter((Flip == 1 ? X <= p->X : X >= p->X) ? E_DASHEND : E_DASHLOOP);
}

void Mouse::dashEnd() {
  frameOf(DASHEND, ActCount);
  if (newFrame()) {
    takeFrameMoveX();
    getHeightXY();
    if (!canMove()) {
      MoveX = 0;
      getHeight();
    }
    if (!canMoveinAir()) {
      MoveX = 0;
      getHeight();
    }
    if (canFall()) {
      MoveX = 0;
      return;
    }
    setCurHeight();
    FloorHeight = Z;
  }
  if (ActCount >= DASHEND.last()) enter(E_DECIDE);
}

void Mouse::attack1() {
  frameOf(ATTACK1, ActCount);
  Attribute = 1;
  if (!frozen(ActCount) && newFrame() && CurFrame >= FS_MIDDLEATTACK && CurFrame <= FE_MIDDLEATTACK)
    swingBlow(11, 13, 30, 20, 8, 4, true);
  if (ActCount >= ATTACK1.last()) enter(E_DECIDE);
}

void Mouse::attack2() {
  frameOf(ATTACK2, ActCount);
  Attribute = 1;
  if (ActCount == 0) playSoundStereo(72, X, Y, 0);
  if (!frozen(ActCount)) {
    const bool fresh = newFrame();
    if (fresh) {
      takeFrameMoveX();
      // One blow a swing: the small window shuts the power window behind it.
      if (CurFrame >= FS_SMALLATTACK && CurFrame <= FE_SMALLATTACK) {
        swingBlow(8, 11, 40, 20, 2, 1, false);
      } else if (CurFrame > FE_SMALLATTACK && CurFrame <= FE_POWERATTACK) {
        swingBlow(10, 11, 40, 20, 12, 2, false);
      }
    }
    if (!swingStep(fresh)) return;
  }
  if (ActCount >= ATTACK2.last()) enter(E_DECIDE);
}

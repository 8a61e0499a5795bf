/*
 * Runs an enemy in two variants that differ in hit points, gems, blow damage and choice of moves.
 * decide is the hub: it picks a blow, a walk or an idle state, and each of these leads back to it
 * when its time is up. States not handled here go to reaction, and a 0 from there ends the enemy.
 * WalkX and WalkY are chosen once in decide and kept for the whole walk.
 */
#include "enemies/motors/motor.h"

#include "engine/system/random.h"
#include "engine/system/timer.h"

using namespace motorstate;
using namespace motorruns;

namespace {

const Reactions MotorReactions = [] {
  Reactions r{};
  r.struck1 = {372, 23, 2};
  r.struck2 = {396, 108, 1};
  r.struck3 = {1281, 93, 2};
  r.rstruck1 = {960, 17, 2};
  r.airstruck = r.struck3;
  r.dstruck = {1059, 79, 2};
  r.stepped = {611, 39, 2};
  r.fthrow = {651, 118, 1};
  r.rthrow = {770, 82, 1};
  r.uthrow = {978, 80, 2};
  r.heading = {854, 23, 1};
  r.dead = {1281, 53, 2};
  r.unhittableStruck2From = 432;
  // Landmarks are absolute frame numbers, here 1293 and 1298 in the run that starts at 1281, so
  // they must move along with the run.
  r.down = {1293, 1298, true};
  r.air = r.down;
  r.up = {991, 999, true};
  r.fThrowHitFirst = 663;
  r.fThrowHitLast = 670;
  r.rThrowHitFirst = 775;
  r.rThrowHitLast = 788;
  r.catchedFrame = 651;
  return r;
}();

constexpr FamilyStates MotorStates{E_FALL, E_DECIDE, E_DEAD, E_STRUCK1, E_STEPPED};

}  // namespace

Motor::Motor(int x, int y, char facing, int walkOdds, int attackOdds, int spare1, int /*spare2*/, int slot,
             char variant)
    : StruckFamily({EnemyFrameSet::Set4, 0, true, 8, MotorStates}) {
  place(x, y, facing, walkOdds, attackOdds, slot,
        slot > 0 ? nullptr : new ControlMotor(x, y, facing, walkOdds, attackOdds, spare1, 0, 0, 0, 0));
  Variant = variant;
  HP = variant == 0 ? 147 : 100;
  Gems = variant == 0 ? 6 : 4;
  HeavyLimit = variant == 0 ? 10 : 11;
  LightLimit = 7;
  rows_ = struckRows(LightLimit, HeavyLimit);
  // It starts out falling so that it settles on the floor first; OldState names decide as the
  // state to take after landing.
  CurState = E_FALL;
  OldState = E_DECIDE;
}

const Reactions& Motor::reactions() const { return MotorReactions; }

char Motor::idleState() const { return Variant == 1 ? E_STAND2 : E_STAND; }

bool Motor::stateWork() {
  switch (CurState) {
    case E_STAND:
      Attribute = 1;
      idle(STAND, E_DECIDE);
      return true;
    case E_STAND2:
      Attribute = 1;
      idle(BSTAND2, E_DECIDE);
      return true;
    case E_DECIDE: decide(); return true;
    case E_WALK: walk(); return true;
    case E_ATTACK1: heavyAttack(); return true;
    case E_ATTACK2: powerAndSpin(); return true;
    case E_ATTACK3: jab(); return true;
    default: return reaction() != 0;
  }
}

void Motor::decide() {
  Attribute = 1;
  if (target() == nullptr) {
    enter((CurTimeCount & 2) ? idleState() : E_STAND);
    return;
  }
  if (g_random(AttackOdds) == 0) {
    // Reaches are tried from near to far because each wider one contains the nearer: with
    // HalfWidth 16 they end below 56, 76 and 106 pixels. With 60 tested first, the jab would never
    // be chosen.
    if (Variant == 0 && CheckPlayerAttackingArea(40, 5)) {
      enter(E_ATTACK3);
      return;
    }
    if (CheckPlayerAttackingArea(60, 7)) {
      enter(E_ATTACK1);
      return;
    }
    if (CheckPlayerAttackingArea(90, 7)) {
      enter(E_ATTACK2);
      return;
    }
  }
  if (g_random(WalkOdds) != 0) {
    enter(idleState());
  } else {
    enter(WalkProcess() ? E_WALK : E_STAND);
  }
}

void Motor::walk() {
  frameOf(WALK, ActCount);
  Attribute = 1;
  MoveX = WalkX;
  MoveY = WalkY;
  if (MoveX == 0 && MoveY == 0) {
    enter(E_DECIDE);
    return;
  }
  getHeightXY();
  if (!canMove()) {
    // A blocked diagonal gives up and idles. A blocked straight walk only halts for this tick and
    // tries again on the next, since WalkX and WalkY are kept.
    const bool both = MoveX != 0 && MoveY != 0;
    MoveX = MoveY = 0;
    if (both) {
      enter(E_STAND);
      return;
    }
  }
  // Backs away from a ledge or a step without turning round.
  getHeightX();
  if (MoveX < 0 ? !canMoveLeftNotFall() : !canMoveRightNotFall()) MoveX = -MoveX;
  getHeightXY();
  if (canFall()) MoveY = 0;
  getHeightXY();
  setCurHeight();
  if (ActCount >= 47) enter(E_DECIDE);
}

void Motor::heavyAttack() {
  frameOf(ATTACK1, ActCount);
  Attribute = 1;
  // frozen has to be asked first, or newFrame could use up a frame during the freeze and its blow
  // would be lost.
  if (!frozen(ActCount) && newFrame() && CurFrame >= FS_HEAVYATTACK && CurFrame <= FE_HEAVYATTACK)
    swingBlow(static_cast<char>(8 + Variant), 13, 20, 30, 8, 4, true);
  if (ActCount >= ATTACK1.last()) enter(E_DECIDE);
}

void Motor::powerAndSpin() {
  frameOf(ATTACK2, ActCount);
  Attribute = 1;
  if (!frozen(ActCount)) {
    const bool fresh = newFrame();
    if (fresh) {
      takeFrameMoveX();
      // A landed power blow stays landed for the rest of the swing.
      if (CurFrame >= FS_POWERATTACK && CurFrame <= FE_POWERATTACK) {
        // This guard of 1 is not counted down here, so one hit shuts the power window. The first
        // spin frame then lowers it to 0, and the next one can hit.
        swingBlow(static_cast<char>(3 + Variant), 11, 30, 20, 8, 1, false);
      } else if (CurFrame > FE_POWERATTACK && CurFrame <= FE_SPINATTACK) {
        swingBlow(static_cast<char>(1 + Variant), 11, 30, 20, 2, 2, true);
      }
    }
    if (!swingStep(fresh)) return;
  }
  if (ActCount >= ATTACK2.last()) enter(E_DECIDE);
}

void Motor::jab() {
  frameOf(ATTACK3, ActCount);
  Attribute = 1;
  // There is no lower bound, so the blow can land from the run's first frame.
  if (!frozen(ActCount) && newFrame() && CurFrame < FE_LIGHTATTACK) swingBlow(2, 11, 30, 20, 4, 8, true);
  if (ActCount >= ATTACK3.last()) enter(E_DECIDE);
}

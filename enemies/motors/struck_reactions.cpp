/*
 * reaction() maps CurState to a handler and reports whether the enemy lives on, so a class calls
 * it for the states it does not handle itself. Flinches, knock-downs and flights play a frame run
 * timed by StateTime and end in E_DECIDE or in death. The thunder and the start of a throw only
 * pass the body on to another state. The handlers read their frames and switches from reactions(),
 * and they share Attribute, which is 0 while the body cannot be hit.
 */
#include "enemies/motors/struck_reactions.h"

#include "engine/audio/sound_effects.h"

using namespace motorstate;

FamilyHitRows struckRows(int lightBelow, int heavyFrom) {
  FamilyHits rows{};
  rows.lightBelow = lightBelow;
  rows.heavyFrom = heavyFrom;
  rows.dead = {E_DEAD, 0, 8, 2, true, 6};
  rows.light = {E_STRUCK1, E_RSTRUCK1, 4, 1, false, 4};
  rows.medium = {E_STRUCK2, 0, 8, 2, true, 5};
  rows.heavy = {E_STRUCK3, 0, 8, 2, true, 6};
  rows.kind50 = {E_STRUCK1, E_RSTRUCK1, 4, -1, false, 4};
  rows.kind78 = {E_STRUCK1, E_RSTRUCK1, -1, -1, false, 4};
  rows.kind79 = {E_THROWNUP, 0, 12, -1, true, 6, true};
  rows.kind48 = {E_AIRSTRUCK, 0, 8, 2, false, 6};
  rows.kind76 = {E_STRUCK2, 0, 8, -1, false, 4};
  return familyHitRows(rows);
}

void StruckFamily::backToDeciding() {
  // The states that clear Attribute rely on this exit to make the body hittable again.
  enter(E_DECIDE);
  Attribute = 1;
}

int StruckFamily::reaction() {
  const Reactions& r = reactions();
  switch (CurState) {
    case E_STRUCK1: return knockBackState(r.struck1);
    case E_RSTRUCK1: return knockBackState(r.rstruck1);
    case E_DSTRUCK:
      Attribute = 0;
      return knockBackState(r.dstruck);
    case E_ATTACKED3LV1:
      if (HP <= 0) {
        CurState = E_DEAD;
        // No frame is numbered -1, so the first frame of the new run counts as new and its
        // movement is not skipped.
        LastFrame = -1;
        return 1;
      }
      return struck2State();
    case E_STRUCK2: return struck2State();
    case E_STRUCK3: return knockDownState(r.struck3, r.down);
    case E_AIRSTRUCK: return knockDownState(r.airstruck, r.air);
    case E_THROWNUP: return knockDownState(r.uthrow, r.up);
    case E_DEAD: return knockDownState(r.dead, r.down);
    case E_FALL: return fallTick() ? 1 : 0;
    case E_FTHROW: return thrownState(r.fthrow, false);
    case E_RTHROW: return thrownState(r.rthrow, true);
    case E_ATTACKED3LV2:
    case E_STEPPED:
      frameOf(r.stepped, StateTime);
      if (StateTime >= r.stepped.last()) enter(E_DECIDE);
      return 1;
    case E_THROWNBACK:
    case E_THROWNFRONT:
      pullToHolder();
      // With the switch off, the body is always sent into its flight, and thrownState() makes the
      // hit-point test instead.
      if (r.throwsTestHitPoints && HP <= 0) {
        NextState = E_DEAD;
        if (CurState == E_THROWNBACK) {
          Flip ^= 1;
        } else {
          HitStop = 12;
          Shake = 1;
        }
      } else {
        CurState = CurState == E_THROWNBACK ? E_RTHROW : E_FTHROW;
        LastFrame = -1;
      }
      return 1;
    case E_CATCHHIT: return catchHitState();
    case E_BLOWNAWAY:
      Armour = 1;
      return thunderedState();
    case E_THUNDERED: return thunderedState();
    case E_CATCHED:
      CurFrame = r.catchedFrame;
      pullToHolder();
      return 1;
    default: return -1;
  }
}

int StruckFamily::knockBackState(const FrameRun& run) {
  frameOf(run, StateTime);
  // While frozen, newFrame() is not even called, so the frame's step is not used up. A false from
  // knockBack() ends the tick before the end-of-run test can overrule it.
  if (!frozen(StateTime) && !knockBack(newFrame(), Steps::Odd, CurState)) return 1;
  if (StateTime >= run.last()) backToDeciding();
  return 1;
}

int StruckFamily::struck2State() {
  const Reactions& r = reactions();
  frameOf(r.struck2, StateTime);
  if (!frozen(StateTime)) {
    const bool fresh = newFrame();
    if (fresh) Attribute = Armour != 0 || CurFrame >= r.unhittableStruck2From ? 0 : 1;
    // The knock-back's fall keeps the state it came back to before and starts its own count.
    const char back = OldState;
    if (!knockBack(fresh, Steps::Every, back)) {
      ActCount = 0;
      LastFrame = -1;
      return 1;
    }
  }
  if (StateTime >= r.struck2.last()) {
    backToDeciding();
    // Armour covers the whole run: it keeps Attribute at 0 above and is taken off only when the
    // run completes.
    Armour = 0;
  }
  return 1;
}

int StruckFamily::knockDownState(const FrameRun& run, const KnockDown& k) {
  // The state is kept from before the frame work, so the tests below do not depend on what that
  // work does to CurState.
  const char state = CurState;
  frameOf(run, StateTime);
  if (state == E_DEAD) Attribute = 0;
  if (!frozen(StateTime)) {
    if (newFrame()) {
      if (!knockDownFrame(k)) return 1;
      if (state == E_STRUCK3) Attribute = 0;
      // A body struck in the air can be hit again until it touches the ground; for the Mouse that
      // is up to frame 959, and from 960 it cannot.
      if (state == E_AIRSTRUCK) Attribute = CurFrame < k.touchGround ? 1 : 0;
      if (state == E_THROWNUP && CurFrame >= k.touchGround) Attribute = 0;
    }
    if (state == E_STRUCK3) {
      getHeightX();
      if (!canMove()) MoveX = 0;
    }
  }
  if (StateTime >= run.last()) {
    if (state == E_DEAD) return die() ? 1 : 0;
    backToDeciding();
  }
  return 1;
}

int StruckFamily::thrownState(const FrameRun& run, bool backwardThrow) {
  const Reactions& r = reactions();
  frameOf(run, StateTime);
  if (!frozen(StateTime) && newFrame()) {
    if (HP <= 0 && CurFrame >= (backwardThrow ? r.rThrowDiesFrom : r.fThrowDiesFrom)) return die() ? 1 : 0;
    if (backwardThrow && r.rThrowLifts) Z -= frameMoveY();
    // The Mouse's backward throw turns the drift round, so it travels the way it faces.
    const int drift = backwardThrow && r.rThrowDriftsForward ? -backwards(512) : backwards(512);
    const bool fellOff = backwardThrow ? !thrownFlight(r.rThrowHitFirst, r.rThrowHitLast, true, drift)
                                       : !thrownFlight(r.fThrowHitFirst, r.fThrowHitLast, false, drift);
    if (fellOff) return 1;
  }
  if (StateTime >= run.last()) backToDeciding();
  return 1;
}

int StruckFamily::catchHitState() {
  const Reactions& r = reactions();
  // StateTime 0 marks the first tick. Setting it to 1 keeps this block from running again, while
  // ActCount, started at 0, times the head-butt's frames.
  if (StateTime == 0) {
    if (r.headButtFirstTick && HP <= 0) {
      NextState = E_DEAD;
      HitStop = 2;
      Shake = 1;
      playSoundStereo(6, X, Y, 0);
    } else {
      StateTime = 1;
      ActCount = 0;
    }
  }
  frameOf(r.heading, ActCount);
  if (ActCount == 0) playSoundStereo(4, X, Y, 0);
  // Without the first-tick test, death is decided at count 9, and the holder, if there is one, is
  // put back to state 1 because its captive is lost.
  if (!r.headButtFirstTick && ActCount == 9 && HP <= 0) {
    NextState = E_DEAD;
    HitStop = 2;
    Shake = 1;
    if (Realactor* holder = target()) {
      holder->CurState = 1;
      holder->StateTime = 0;
    }
  }
  if (ActCount >= r.heading.last()) enter(E_CATCHED);
  return 1;
}

int StruckFamily::thunderedState() {
  if (HP > 0) {
    enter(E_DSTRUCK);
    HitStop = 1;
  } else {
    NextState = E_DEAD;
    HitStop = 2;
    Shake = 1;
    playSoundStereo(6, X, Y, 0);
  }
  return 1;
}

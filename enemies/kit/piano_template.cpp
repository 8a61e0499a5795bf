/*
 * Provides the tick and the reusable state steps of a group of enemies. process runs stateWork,
 * then commits a state set from outside, then moves the enemy. A typical step picks the frame from
 * StateTime, takes its motion from that frame, meets the floor, and then counts on or changes
 * state; a Timed result tells the calling state whether it goes on, is finished or has become a
 * fall. VelX, VelY and FallSpeed carry motion from one state to the next: startFall fills them and
 * fallState spends them.
 */
#include "enemies/kit/piano_template.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/kit/enemy_end.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/slot_link.h"
#include "enemies/kit/table_drop.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/fatal.h"

void PianoTemplate::start(int x, int y, int speedX, int speedY, int slot, Enemycontrol* respawner) {
  linkSlot(*this, slot, respawner);
  placeEnemy(*this, x, y, speedX, speedY);
}

void PianoTemplate::show() {
  showHeightShadow(*this, SoldierShadow);
  showShakingBody(*this, set_, body_);
}

char PianoTemplate::setAttacked(char damage, char fromFacing, char kind) {
  // Where char is signed, damage 200 arrives as -56; the cast restores 200 before it is compared
  // and subtracted.
  return applyHitTable(*this, hits_, static_cast<unsigned char>(damage), fromFacing, static_cast<unsigned char>(kind));
}

Realactor* PianoTemplate::target() const { return heroTarget(Partner); }

char PianoTemplate::blowKind() const {
  const Realactor* t = target();
  return t != nullptr && t->InAir == 1 ? 13 : 11;
}

char PianoTemplate::scanAttack(char power, char kind, char lastPart) {
  BlowSpec blow;
  blow.set = set_;
  blow.partFromEnd = lastPart == 1 ? 0 : farPart_;
  blow.depthReach = lastPart == 1 ? HalfDepth : 2 * HalfDepth;
  blow.damage = static_cast<unsigned char>(power);
  blow.kind = kind;
  return scanBlow(*this, target(), blow);
}

char PianoTemplate::process() {
  // False means the enemy has been lost or has died, as fallState and die report it, so neither
  // the commit nor the tail may run.
  if (!stateWork()) return 0;
  commit();
  // The loss below Z 200 is switched off, since fallState has its own test by screen row; the
  // depth clamp stays on.
  enemyTail(*this, {false});
  return 1;
}

// The interrupted motion is kept in VelX and VelY for the new state, and InAir is left as it was,
// so an enemy hit in the air still counts as airborne.
void PianoTemplate::commit() { commitPending(*this, {&VelX, &VelY, false, 54}, target()); }

void PianoTemplate::go(char state) {
  OldState = CurState;
  CurState = state;
  StateTime = 0;
}

void PianoTemplate::xByFrame(int scale) {
  MoveX = frameStepX(set_, CurFrame, Flip, scale);
}

void PianoTemplate::zByFrame() { Z -= frameRise(set_, CurFrame); }

// Unlike the shared startFall this leaves InAir alone, so callers that need it set it themselves.
// StateTime is kept too, so a state that passes itself as `from` resumes at the same count after
// landing.
void PianoTemplate::startFall(char from, int speed, int velX, int velY) {
  CurState = 13;
  OldState = from;
  FallSpeed = speed;
  VelX = velX;
  VelY = velY;
}

void PianoTemplate::turnFromBehind() {
  if (CurState == 51 || CurState == 53 || CurState == 55) {
    // The odd states are the from-behind forms of the reactions. Turning round and stepping down,
    // as from 51 to 50, lets one state body serve both.
    Flip ^= 1;
    --CurState;
  }
}

void PianoTemplate::jumpState(const JumpShape& jump) {
  Attribute = 1;
  CurFrame = jump.firstFrame + JumpCount;
  if (CurFrame >= jump.moveFrom && CurFrame <= jump.moveTo) {
    MoveX = VelX;
    MoveY = VelY;
  }
  zByFrame();
  getHeightXY();
  if (!canMoveinAir()) {
    MoveX = MoveY = 0;
    getHeight();
  }
  FloorHeight = FloorProbe[1];
  if (JumpCount > jump.landAfter && canStandGround()) {
    setCurHeight();
    InAir = 0;
    // Landing returns to OldState, so whoever starts the jump must have stored the state to resume
    // there.
    CurState = OldState;
    OldState = 4;
    return;
  }
  // With fallAfter 20 and JumpCount 20, counting first starts the fall in this tick; otherwise the
  // count becomes 21 and the fall starts in the next one.
  if (jump.countFirst) ++JumpCount;
  if (JumpCount > jump.fallAfter) {
    startFall(30, 3, jump.fallDrifts ? MoveX / 2 : 0, 0);
  } else if (!jump.countFirst) {
    ++JumpCount;
  }
}

void PianoTemplate::knockDownFlight(int landAfter, int airLimit, bool resetsCount, bool drifts) {
  // Where char is signed, 180 is stored as -76, so any comparison with this state needs the same
  // cast. The value serves both as the state after landing and as the one a fall returns to.
  const char next = HP > 0 ? static_cast<char>(180) : static_cast<char>(81);
  if (StateTime > landAfter && canStandGround()) {
    setCurHeight();
    CurState = next;
    OldState = 54;
    StateTime = 0;
    InAir = 0;
  } else if (StateTime > airLimit) {
    startFall(next, 4, drifts ? MoveX / 2 : 0, 0);
    InAir = 1;
    if (resetsCount) StateTime = 0;
    Realactor* t = target();
    if (HP <= 0 && t != nullptr && t->CurState == 41) t->NextState = 1;
  } else {
    ++StateTime;
  }
}

// With last 5, StateTime 0 to 5 give Going and 6 gives Done. Callers set CurFrame before counting,
// so the frame at firstFrame + last + 1 is reached as well.
PianoTemplate::Timed PianoTemplate::countPast(int last) {
  if (StateTime > last) return Timed::Done;
  ++StateTime;
  return Timed::Going;
}

void PianoTemplate::guardFrame(int lastFrame, const char* name) const {
  if (CurFrame > lastFrame) fatalError("%s\n %d, %d", name, StateTime, CurFrame);
}

PianoTemplate::Timed PianoTemplate::flinchStep(int firstFrame, int last, int scale, bool countsFrozen, char fallFrom,
                                               int guardLast, const char* guardName) {
  CurFrame = firstFrame + StateTime;
  // The guard has to come before xByFrame, which looks up the motion by CurFrame.
  if (guardName != nullptr) guardFrame(guardLast, guardName);
  if (HitStop > 0) {
    --HitStop;
    // Counting during the freeze lets the frames run on while the push waits; otherwise the same
    // frame is held.
    if (countsFrozen) ++StateTime;
    return Timed::Going;
  }
  xByFrame(scale);
  if (pushedStep(fallFrom)) return Timed::Fell;
  return countPast(last);
}

PianoTemplate::Timed PianoTemplate::groundPushStep(int firstFrame, int last, int guardLast, const char* guardName) {
  CurFrame = firstFrame + StateTime;
  if (guardName != nullptr) guardFrame(guardLast, guardName);
  xByFrame();
  groundStepX();
  return countPast(last);
}

PianoTemplate::Timed PianoTemplate::steppedStep(int firstFrame, int last, int velX) {
  CurFrame = firstFrame + StateTime;
  if (dropCheck(1, CurState, velX)) return Timed::Fell;
  setCurHeight();
  return countPast(last);
}

PianoTemplate::Timed PianoTemplate::thrownStandUpStep(int firstFrame, int last) {
  Attribute = 0;
  CurFrame = firstFrame + StateTime;
  xByFrame();
  if (walkOffStep()) return Timed::Fell;
  return countPast(last);
}

bool PianoTemplate::dropCheck(int speed, char from, int velX) {
  getHeight();
  if (!canFall()) return false;
  startFall(from, speed, velX, 0);
  return true;
}

void PianoTemplate::groundStepX() { ::groundStepX(*this); }

bool PianoTemplate::pushedStep(char fallFrom) {
  getHeightXY();
  if (!canMoveNotFall()) {
    MoveX = MoveY = 0;
    getHeight();
    // The motion is already cancelled, so an edge ahead only stops the enemy; it falls only when
    // the floor under it is gone.
    if (canFall()) {
      startFall(fallFrom, 1, 0, 0);
      return true;
    }
  }
  setCurHeight();
  return false;
}

void PianoTemplate::groundStepXY() { ::groundStepXY(*this); }

void PianoTemplate::airStep() { airStepByFrame(*this, set_); }

bool PianoTemplate::walkOffStep() {
  getHeightXY();
  if (canMoveNotFall()) return false;
  // Refused by canMoveNotFall but allowed by canMove means that an edge, not higher floor, is in
  // the way. The fall then keeps half the motion, with 5 becoming 2 and -5 becoming -2.
  if (canMove()) {
    if (canFall()) {
      startFall(CurState, 1, MoveX / 2, 0);
      return true;
    }
    getHeightXY();
  } else {
    MoveX = MoveY = 0;
    getHeight();
  }
  setCurHeight();
  return false;
}

bool PianoTemplate::standUpStep() {
  getHeightX();
  // The probes are those of the next x position, so the enemy falls as soon as its step leads over
  // an edge, with its motion carried in full.
  if (canMove() && canFall()) {
    startFall(CurState, 1, MoveX, MoveY);
    InAir = 1;
    return true;
  }
  if (!canMove()) {
    MoveX = MoveY = 0;
    getHeight();
  }
  setCurHeight();
  return false;
}

bool PianoTemplate::attackGroundStep(int fallSpeed, bool keepsVel) {
  getHeightX();
  if (!canMoveNotFall()) {
    MoveX = 0;
    getHeight();
    if (canFall()) {
      startFall(CurState, fallSpeed, keepsVel ? VelX : 0, keepsVel ? VelY : 0);
      InAir = 1;
      return true;
    }
  }
  setCurHeight();
  return false;
}

bool PianoTemplate::fallState() {
  // The members are passed by reference, so fallStep updates them directly. The drift fades by 1 a
  // tick: VelX 3 moves 3, 2, 1, then 0.
  if (fallStep(*this, {FallSpeed, VelX, VelY}, 1, 1) != FallResult::Lost) return true;
  loseEnemy(*this, LossFrom::Fall, true);
  return false;
}

WalkStep PianoTemplate::walkAtTarget(int faceBand) {
  const Realactor* t = target();
  if (t == nullptr) {
    MoveX = MoveY = 0;
    // Having no target counts as a walked step, so the calling state carries on with its other
    // decisions.
    return WalkStep::Walked;
  }
  aimWalk(*this, t->X, t->Y, faceBand, 0, WalkSpeedX, VelY);
  return walkStep();
}

WalkStep PianoTemplate::walkStep(char fromState) {
  // The rule is copied so that fromState holds for this call only; 0 stands for the current state.
  WalkStepRule rule = walk_;
  rule.fromState = fromState != 0 ? fromState : CurState;
  return walkStepWithJump(*this, rule, {VelX, VelY, FallSpeed, JumpCount});
}

bool PianoTemplate::die() {
  dieWithDrop(*this, {.clearActor = true});
  return false;
}

void PianoTemplate::thinkingState(int frames, int faceBand, int runFrom) {
  constexpr char Stand = 1, Run = 31;
  Attribute = 1;
  CurFrame = StateCount % frames;
  // Any other result may mean the walk has already changed the state, so nothing more is chosen in
  // this tick.
  if (walkAtTarget(faceBand) != WalkStep::Walked) return;
  if (chooseBlow()) return;
  const Realactor* t = target();
  // After a run the enemy has to think for more than 100 ticks before it may run again, which
  // relies on go having stored Run in OldState.
  if (t != nullptr && std::abs(t->X - X) > runFrom && !(OldState == Run && StateTime <= 100)) {
    go(Run);
    InAir = 0;
  } else if (StateCount % 700 == 0) {
    go(Stand);
  } else {
    ++StateTime;
  }
}

void PianoTemplate::runState(int firstFrame, int frames, int depthBand, int closeX) {
  Attribute = 1;
  CurFrame = firstFrame + StateCount % frames;
  const Realactor* t = target();
  if (t == nullptr) return;
  Flip = t->X < X ? 1 : 0;
  MoveY = 0;
  // Inside the band the depth is left alone: with Y 100 and a band of 4, a target at 104 causes no
  // depth motion and one at 105 does.
  if (Y + depthBand < t->Y) MoveY = WalkSpeedY;
  if (Y - depthBand > t->Y) MoveY = -WalkSpeedY;
  MoveX = (Flip == 1 ? -3 : 3) * WalkSpeedX;
  const bool close = std::abs(t->X - X) < closeX;
  if (!close) {
    getHeightXY();
    if (canMoveNotFall()) {
      ++StateTime;
      return;
    }
  }
  MoveX = MoveY = 0;
  VelX = WalkSpeedX;
  VelY = WalkSpeedY;
  go(30);
  // When close, no probe was made. Otherwise the probes belong to the refused position and must be
  // taken again before the height is set.
  if (!close) {
    getHeight();
    setCurHeight();
  }
}

void PianoTemplate::thrownState(int firstFrame, int landAfter, int airLimit, char standUp, int sound, bool drifts) {
  constexpr char Dead = 81;
  Attribute = 0;
  CurFrame = firstFrame + StateTime;
  if (StateTime == 0 && sound >= 0) playSoundStereo(sound, X, Y, 0);
  xByFrame();
  airStep();
  const bool landed = StateTime > landAfter && canStandGround();
  if (landed || StateTime > airLimit) {
    if (landed) setCurHeight();
    StateTime = 0;
    if (HP <= 0) Flip ^= 1;
    if (landed && HP <= 0) {
      CurState = Dead;
    } else {
      // A living enemy goes through the fall state even when it has landed, and reaches its
      // stand-up state from there.
      startFall(HP <= 0 ? Dead : standUp, 4, drifts ? MoveX / 2 : 0, 0);
    }
    return;
  }
  // Reached only while the flight goes on, so the tick that ends it makes no scan.
  scanThrown(*this);
  ++StateTime;
}

void PianoTemplate::thrownUpState(int firstFrame, int landAfter, int airLimit) {
  constexpr char Dead = 81, StandUp = static_cast<char>(183);
  // launchStep has already cleared StateTime when Overdue, while a landing leaves that to go.
  switch (launchStep(*this, set_, firstFrame, landAfter, airLimit)) {
    case Launch::Landed: go(StandUp); break;
    case Launch::Overdue:
      startFall(HP <= 0 ? Dead : StandUp, 4, 0, 0);
      InAir = HP > 0 ? 1 : 0;
      break;
    default: break;
  }
}

void PianoTemplate::catchHitState(int firstFrame, int sound) {
  Attribute = 0;
  CurFrame = firstFrame + StateTime;
  if (StateTime == 0) playSoundStereo(sound, X, Y, 0);
  // HP is looked at in this one tick only. StateTime is set to 10 so that state 71 continues from
  // there, and the holder's state is changed directly, not as a pending one.
  if (StateTime == 9 && HP <= 0) {
    CurState = 71;
    StateTime = 10;
    if (Realactor* holder = target()) holder->CurState = 1;
  } else if (StateTime > 20) {
    go(80);
    Attribute = 1;
  } else {
    ++StateTime;
  }
}

void PianoTemplate::heldState(int frame, int limit) {
  if (heldStep(*this, target(), frame, 25, limit)) CurState = 30;
}

bool PianoTemplate::deadState(int firstFrame, int lastFrame, int limit) {
  Attribute = 0;
  InAir = 1;
  // Each frame lasts two ticks: from 60 to 64, StateTime 0 and 1 show 60, and 64 is held from
  // StateTime 8.
  CurFrame = std::min(firstFrame + StateTime / 2, lastFrame);
  MoveX = 0;
  // Moving on odd ticks only applies each frame's step once while the frames are advancing.
  if (StateTime & 1) xByFrame();
  groundStepX();
  // die returns false, which a state can hand on to end the tick, so StateTime is not touched
  // after it.
  if (StateTime > limit) return die();
  ++StateTime;
  return true;
}

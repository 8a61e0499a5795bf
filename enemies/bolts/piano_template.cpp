/*
 * Supplies the tick and the movement steps that its enemies build their states from. process runs
 * the derived stateWork, then commit and the common tail, and skips both once stateWork reports
 * the enemy gone. The step helpers share one order: take the wanted step, probe the heights,
 * cancel the step and probe again if it is blocked, then either start a fall or settle on the
 * floor. Where such a helper returns true, CurState is already the fall, and the caller should
 * return without choosing another state.
 */
#include "enemies/bolts/piano_template.h"

#include "enemies/kit/enemy_end.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/slot_link.h"

void PianoTemplate::start(int x, int y, int speedX, int speedY, int slot, Enemycontrol* respawner) {
  linkSlot(*this, slot, respawner);
  placeEnemy(*this, x, y, speedX, speedY);
}

Realactor* PianoTemplate::target() const { return heroTarget(Partner); }

char PianoTemplate::blowKind() const {
  const Realactor* t = target();
  return t != nullptr && t->InAir == 1 ? 13 : 11;
}

// Scans against the current target only. With HalfDepth 3, lastPart 1 gives a depth reach of 3 and
// any other value 6, with the part one further from the end.
char PianoTemplate::scanAttack(char power, char kind, char lastPart) {
  BlowSpec blow;
  blow.set = set_;
  blow.partFromEnd = lastPart == 1 ? 0 : 1;
  blow.depthReach = lastPart == 1 ? HalfDepth : 2 * HalfDepth;
  blow.damage = static_cast<unsigned char>(power);
  blow.kind = kind;
  return scanBlow(*this, target(), blow);
}

char PianoTemplate::process() {
  if (!stateWork()) return 0;
  commit();
  enemyTail(*this, {false});
  return 1;
}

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

// The first argument goes into OldState and need not be the current state: knockDownFlight passes
// the state that is to follow, 180 or 81.
void PianoTemplate::startFall(char from, int speed, int velX, int velY) {
  CurState = 13;
  OldState = from;
  FallSpeed = speed;
  VelX = velX;
  VelY = velY;
}

// Odd reaction states become the even one below after a turn: 53 flips the enemy and goes on as
// 52.
void PianoTemplate::turnFromBehind() {
  if (CurState == 51 || CurState == 53 || CurState == 55) {
    Flip ^= 1;
    --CurState;
  }
}

// JumpCount is the clock here, not StateTime, and it sets both the frame and the earliest landing.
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
    // Landing resumes the state the jump came from; the 4 left in OldState records the jump.
    CurState = OldState;
    OldState = 4;
    return;
  }
  // The order shifts the fall by a tick: with fallAfter 47, counting first starts it on the tick
  // that began at 47, otherwise on the next one.
  if (jump.countFirst) ++JumpCount;
  if (JumpCount > jump.fallAfter) {
    startFall(30, 3, MoveX / 2, 0);
  } else if (!jump.countFirst) {
    ++JumpCount;
  }
}

void PianoTemplate::knockDownFlight(int airLimit, bool resetsCount) {
  const char next = HP > 0 ? static_cast<char>(180) : static_cast<char>(81);
  if (StateTime > 12 && canStandGround()) {
    setCurHeight();
    CurState = next;
    OldState = 54;
    StateTime = 0;
    InAir = 0;
  } else if (StateTime > airLimit) {
    startFall(next, 4, MoveX / 2, 0);
    InAir = 1;
    if (resetsCount) StateTime = 0;
    Realactor* t = target();
    if (HP <= 0 && t != nullptr && t->CurState == 41) t->NextState = 1;
  } else {
    ++StateTime;
  }
}

bool PianoTemplate::dropCheck(int speed, char from, int velX) {
  getHeight();
  if (!canFall()) return false;
  startFall(from, speed, velX, 0);
  return true;
}

void PianoTemplate::groundStepX() {
  getHeightX();
  if (!canMoveNotFall()) {
    MoveX = MoveY = 0;
    getHeight();
  }
  setCurHeight();
}

// A fall is looked for only when the step is refused, and it then goes straight down because the
// step has been cancelled.
bool PianoTemplate::pushedStep(char fallFrom) {
  getHeightXY();
  if (!canMoveNotFall()) {
    MoveX = MoveY = 0;
    getHeight();
    if (canFall()) {
      startFall(fallFrom, 1, 0, 0);
      return true;
    }
  }
  setCurHeight();
  return false;
}

void PianoTemplate::groundStepXY() {
  getHeightXY();
  if (!canMoveNotFall()) {
    MoveX = MoveY = 0;
    getHeight();
  }
  setCurHeight();
}

// Does not settle Z on the floor; testing for the landing is left to the caller.
void PianoTemplate::airStep() {
  zByFrame();
  getHeightX();
  if (!canMoveinAir()) {
    MoveX = MoveY = 0;
    getHeight();
  }
  FloorHeight = FloorProbe[1];
}

// False covers both a free step and a blocked one; only a fall that has begun gives true.
bool PianoTemplate::walkOffStep() {
  getHeightXY();
  if (canMoveNotFall()) return false;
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

// Unlike pushedStep this goes over an edge with its step kept as the drift of the fall.
bool PianoTemplate::standUpStep() {
  getHeightX();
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

bool PianoTemplate::attackGroundStep() {
  getHeightX();
  if (!canMoveNotFall()) {
    MoveX = 0;
    getHeight();
    if (canFall()) {
      startFall(CurState, 0, VelX, VelY);
      InAir = 1;
      return true;
    }
  }
  setCurHeight();
  return false;
}

bool PianoTemplate::fallState() {
  if (fallStep(*this, {FallSpeed, VelX, VelY}, 1, 1) != FallResult::Lost) return true;
  // The false result after this makes process return 0 at once, with no commit or tail.
  loseEnemy(*this, LossFrom::Fall, true);
  return false;
}

WalkStep PianoTemplate::walkAtTarget(int faceBand) {
  const Realactor* t = target();
  if (t == nullptr) {
    MoveX = MoveY = 0;
    // Without a target this reports Walked with a zero step, so the result alone does not show
    // that one is missing.
    return WalkStep::Walked;
  }
  aimWalk(*this, t->X, t->Y, faceBand, 0, WalkSpeedX, VelY);
  return walkStep();
}

WalkStep PianoTemplate::walkStep() {
  // A copy, so that the state of this tick can be filled in without changing the enemy's own rule.
  WalkStepRule rule = walk_;
  rule.fromState = CurState;
  return walkStepWithJump(*this, rule, {VelX, VelY, FallSpeed, JumpCount});
}

// Always false, so that a stateWork can end with the result of this call.
bool PianoTemplate::die() {
  dieWithDrop(*this, {.clearActor = true});
  return false;
}

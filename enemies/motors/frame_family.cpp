/*
 * Each tick, process runs the derived class's stateWork, then the shared tail, raises two counters
 * and lets a pending hit state take over; a false from stateWork ends the tick at once because the
 * enemy is gone. State work picks CurFrame from a counter, and newFrame compares it with LastFrame
 * so that steps and blows can act once per frame. A landed blow sets HitStop, which holds the
 * counter, and HitGuard, which shuts the window. Hits taken leave a pending state, while falls
 * switch CurState directly and keep the state to return to in OldState.
 */
#include "enemies/motors/frame_family.h"

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_end.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/slot_link.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/quake.h"

void FrameFamily::place(int x, int y, char facing, int walkOdds, int attackOdds, int slot,
                        Enemycontrol* respawner) {
  linkSlot(*this, slot, respawner);
  Partner = CPUIsLive ? static_cast<Realactor*>(PlayerCPUPTR) : static_cast<Realactor*>(PlayerFANPTR);
  X = SpawnX = x;
  Y = SpawnY = y;
  FixedX = x * 256;
  FixedY = y * 256;
  Z = FloorHeight = getZHeight(x, y);
  Flip = SpawnFlip = facing;
  WalkOdds = walkOdds;
  AttackOdds = attackOdds;
  WalkSpeedX = 128;
  WalkSpeedY = 64;
  HalfWidth = 16;
  BodyHeight = 35;
  HalfDepth = 4;
  FootHalfWidth = 10;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
  LastFrame = -1;
}

char FrameFamily::process() {
  if (!stateWork()) return 0;
  TailRule tail;
  tail.lossBelow200 = false;
  tail.clampDepth = false;
  enemyTail(*this, tail);
  // The counters rise after the state work, so a state entered this tick with ActCount 0 does its
  // first work with ActCount 1.
  StateTime += 1;
  ActCount += 1;
  CommitRule commit;
  commit.resetInAir = false;
  commit.dyingState = 0;
  if (commitPending(*this, commit, nullptr) && shape_.commitClearsGuard) HitGuard = 0;
  afterTick();
  return 1;
}

void FrameFamily::enter(char state) {
  CurState = state;
  LastFrame = -1;
  ActCount = 0;
  HitGuard = 0;
}

// Only a number above LastFrame is new, so a run that wraps back to its first frame yields no new
// frames on the second pass until LastFrame is reset to -1, as enter and the hit handlers do.
bool FrameFamily::newFrame(bool orSame) {
  if (CurFrame > LastFrame || (orSame && CurFrame == LastFrame)) {
    LastFrame = CurFrame;
    return true;
  }
  return false;
}

bool FrameFamily::frozen(int& counter) {
  if (HitStop <= 0) return false;
  HitStop -= 1;
  // Cancels the 1 that process adds later in the tick: an ActCount of 13 drops to 12 and is 13
  // again next tick, so the frame holds during the freeze.
  counter -= 1;
  return true;
}

int FrameFamily::frameMoveX() const { return frameStepX(shape_.set, CurFrame, Flip); }

int FrameFamily::frameMoveY() const { return frameRise(shape_.set, CurFrame); }

void FrameFamily::startFall(char from, int drift) {
  FallSpeed = 0;
  FloorHeight = FloorProbe[1];
  DriftX = drift;
  HitGuard = 0;
  CurState = shape_.states.fall;
  OldState = from;
}

Realactor* FrameFamily::target() const {
  // Partner is compared by address only, so a pointer that matches neither current hero yields
  // nullptr without being read.
  if (Partner != nullptr && (Partner == PlayerCPUPTR || Partner == PlayerFANPTR)) return Partner;
  return nullptr;
}

Realactor* FrameFamily::walkTarget() {
  Player* one = liveHero(1);
  Player* two = liveHero(2);
  if (one == nullptr || two == nullptr) return one != nullptr ? one : two;
  return ((one->X + one->Y + two->X + two->Y) & 1) ? one : two;
}

int FrameFamily::WalkProcess() {
  const Realactor* t = walkTarget();
  if (t == nullptr) return 0;
  // An axis gets a step only while the two boxes are apart on it. With HalfWidth 16 at X 200 and a
  // hero at 150 with half-width 10, 184 > 160 gives WalkX -128 and a turn to the left; once they
  // overlap in x, WalkX is 0 and Flip stays.
  if (Y - HalfDepth > t->Y + t->HalfDepth) {
    WalkY = -WalkSpeedY;
  } else if (Y + HalfDepth < t->Y - t->HalfDepth) {
    WalkY = WalkSpeedY;
  } else {
    WalkY = 0;
  }
  if (X - HalfWidth > t->X + t->HalfWidth) {
    Flip = 1;
    WalkX = -WalkSpeedX;
  } else if (X + HalfWidth < t->X - t->HalfWidth) {
    Flip = 0;
    WalkX = WalkSpeedX;
  } else {
    WalkX = 0;
  }
  return WalkX != 0 || WalkY != 0;
}

int FrameFamily::CheckPlayerAttackingArea(int range, int depth) {
  int found = 0;
  for (int n = 1; n <= 2; ++n) {
    const Player* h = liveHero(n);
    if (h == nullptr || h->Y < Y - HalfDepth - depth || h->Y > Y + HalfDepth + depth) continue;
    // The x limits are strict: with HalfWidth 16 and range 40 a hero 55 pixels away counts, one at
    // 56 does not. The turn remains even if the caller then does not strike.
    if (X >= h->X && X - HalfWidth - range < h->X) {
      Flip = 1;
      found = 1;
    } else if (X < h->X && X + HalfWidth + range > h->X) {
      Flip = 0;
      found = 1;
    }
  }
  return found;
}

char FrameFamily::scanAttack(char power, char kind, int reachX, int reachY) {
  BlowSpec spec;
  spec.set = shape_.set;
  spec.partFromEnd = shape_.hotPartFromEnd;
  spec.lead = reachX;
  spec.heightSlack = reachY;
  spec.damage = static_cast<unsigned char>(power);
  spec.kind = kind;
  return scanBlowHeroes(*this, spec);
}

void FrameFamily::swingBlow(char power, char kind, int reachX, int reachY, int hitStop, int guard,
                            bool countDown) {
  // With guard 4 and `countDown`, a hit makes the next four calls skip the scan and the fifth scan
  // again. Without `countDown` the window stays shut until something clears HitGuard, as enter
  // does.
  if (HitGuard > 0) {
    if (countDown) HitGuard -= 1;
    return;
  }
  if (scanAttack(power, kind, reachX, reachY)) {
    HitStop = hitStop;
    Shake = 0;
    HitGuard = static_cast<unsigned char>(guard);
  }
}

void FrameFamily::idle(const FrameRun& run, char then) {
  frameOf(run, ActCount);
  if (ActCount >= run.last()) enter(then);
}

bool FrameFamily::swingStep(bool fresh) {
  if (fresh) {
    getHeightX();
    if (!canMove()) {
      MoveX = 0;
      getHeight();
    }
    if (canFall()) {
      MoveX = backwards(256);
      return false;
    }
  }
  getHeightXY();
  setCurHeight();
  return true;
}

char FrameFamily::scanThrowAttacked() { return scanThrown(*this, ThrownSpark::Ahead); }

bool FrameFamily::knockBack(bool fresh, Steps steps, char fallBackTo) {
  if (fresh && (steps == Steps::Every || (CurFrame & 1) == (steps == Steps::Odd ? 1 : 0))) takeFrameMoveX();
  getHeightX();
  if (!canMove()) MoveX = 0;
  getHeightX();
  if (canFall()) {
    startFall(fallBackTo, 0);
    return false;
  }
  getHeightXY();
  setCurHeight();
  return true;
}

bool FrameFamily::knockDownFrame(const KnockDown& k) {
  takeFrameMoveX();
  Z -= k.sinks ? 1 : frameMoveY();
  getHeightX();
  if (!canMoveinAir()) {
    MoveX = 0;
    getHeight();
  }
  if (CurFrame >= k.fallStart) {
    if (canStandGround()) setCurHeight();
    FloorHeight = FloorProbe[1];
  }
  if (CurFrame >= k.touchGround) {
    if (canFall()) {
      // CurState is passed as the state to come back to, so an enemy that slides off a ledge while
      // dying goes on dying after it lands. Leaving here also skips the quake.
      startFall(CurState, backwards(k.fallDrift));
      return false;
    }
    if (CurFrame == k.touchGround && k.quake) EffectList.addActor(new EffectQuake(1));
  }
  return true;
}

bool FrameFamily::thrownFlight(int hitFirst, int hitLast, bool landsInWindow, int fallDrift) {
  takeFrameMoveX();
  getHeightX();
  if (!canMoveinAir()) {
    MoveX = 0;
    getHeight();
  }
  if (landsInWindow && CurFrame >= hitFirst) {
    if (canStandGround()) setCurHeight();
    FloorHeight = FloorProbe[1];
  }
  if (CurFrame >= hitFirst && CurFrame <= hitLast) {
    if (HitGuard > 0) {
      HitGuard -= 1;
    } else if (scanThrowAttacked()) {
      HitStop = 2;
      HitGuard = 2;
      Shake = 0;
    }
  } else if (CurFrame > hitLast) {
    if (canFall()) {
      // The drift is used with the sign the caller gives, whereas knockDownFrame turns its own by
      // facing.
      startFall(CurState, fallDrift);
      return false;
    }
    if (!canMove()) MoveX = 0;
  }
  return true;
}

bool FrameFamily::fallTick() {
  StateTime -= 1;
  // startFall sets FallSpeed to 0 and each airborne tick adds 1 after the move, so the drops run
  // 0, 1, 2, 3: six pixels after four ticks.
  Z -= FallSpeed;
  MoveX = DriftX;
  getHeightX();
  if (!canMoveinAir()) {
    MoveX = 0;
    getHeight();
  }
  if (canStandGround()) {
    setCurHeight();
    DriftX = 0;
    Armour = 0;
    if (HP > 0) {
      landAlive();
    } else if (OldState == shape_.states.dead) {
      // Without hit points it resumes dying only if it fell out of the dead state; otherwise
      // landsBeaten decides, which by default ends it without a drop.
      CurState = shape_.states.dead;
    } else {
      return landsBeaten();
    }
    return true;
  }
  if (X < ViewX - 20 || Y - Z + BaseHeight > ViewY + 220) return fallsOutOfView();
  FallSpeed += 1;
  return true;
}

bool FrameFamily::die() { return dieWithDrop(*this) != 0; }

bool FrameFamily::explodeLost() {
  DeathRule rule;
  rule.end = SlotEnd::Lost;
  rule.drop = false;
  return dieWithDrop(*this, rule) != 0;
}

bool FrameFamily::lostFromFall() { return loseEnemy(*this, LossFrom::Fall) != 0; }

void FrameFamily::pullToHolder() {
  const Realactor* holder = target();
  if (holder == nullptr) return;
  // Flip 1 faces left, so the enemy goes 20 pixels to the holder's right, looking at him. The
  // whole gap is one move: from 130 to 120 gives -2560.
  const int tx = Flip == 1 ? holder->X + 20 : holder->X - 20;
  MoveX = (tx - X) * 256;
  MoveY = (holder->Y - Y) * 256;
}

namespace {

HitRow familyRow(unsigned char kindFrom, unsigned char kindTo, int damageFrom, int damageTo, const FamilyHit& hit) {
  HitRow row{kindFrom, kindTo};
  row.damageFrom = damageFrom;
  row.damageTo = damageTo;
  row.state = hit.state;
  row.fromBehind = false;
  row.behindState = hit.fromBehind;
  row.hitStop = hit.hitStop;
  row.shake = hit.shake;
  row.turns = hit.turns;
  row.sound = hit.sound;
  row.byHP = hit.byHP;
  return row;
}

}  // namespace

// The three damage rows meet without a gap: limits 7 and 10 give 0-6 light, 7-9 medium and 10-255
// heavy. Kinds such as 44 to 47 have no row of their own besides the beaten one.
FamilyHitRows familyHitRows(const FamilyHits& hits) {
  HitRow dead = familyRow(0, 255, 0, 255, hits.dead);
  dead.beaten = true;
  return {dead,
          familyRow(0, 43, 0, hits.lightBelow - 1, hits.light),
          familyRow(0, 43, hits.lightBelow, hits.heavyFrom - 1, hits.medium),
          familyRow(0, 43, hits.heavyFrom, 255, hits.heavy),
          familyRow(50, 50, 0, 255, hits.kind50),
          familyRow(78, 78, 0, 255, hits.kind78),
          familyRow(79, 79, 0, 255, hits.kind79),
          familyRow(48, 48, 0, 255, hits.kind48),
          familyRow(76, 77, 0, 255, hits.kind76)};
}

char FrameFamily::setAttacked(char damage, char fromFacing, char kind) {
  applyHitRows(*this, hitRows(), static_cast<unsigned char>(damage), fromFacing, static_cast<unsigned char>(kind));
  // The reaction may start at a lower frame number than the one showing; without this reset
  // newFrame would not take it as new.
  LastFrame = -1;
  MoveX = MoveY = 0;
  return damage;
}

char FrameFamily::setBodyAttacked(char damage, char kind) {
  HittableBy1 = HittableBy2 = 0;
  HP -= static_cast<unsigned char>(damage);
  const FamilyStates& s = shape_.states;
  char state = 0;
  if (HP <= 0) {
    state = s.dead;
    HitStop = shape_.bodyDeathHitStop;
    Shake = 2;
    playSoundStereo(6, X, Y, 0);
  } else {
    switch (static_cast<unsigned char>(kind)) {
      case 53: Flip ^= 1; [[fallthrough]];
      case 52: state = s.struck1; break;
      case 55: Flip ^= 1; [[fallthrough]];
      case 54:
      case 73: state = s.stepped; break;
      // An unlisted kind still costs hit points and clears both hittable flags, but leaves state,
      // frame and movement alone.
      default: return damage;
    }
    HitStop = 0;
  }
  NextState = state;
  LastFrame = -1;
  MoveX = MoveY = 0;
  return damage;
}

void FrameFamily::show() {
  showFixedShadow(*this, 247, 17, 13, 3);
  showShakingBody(*this, shape_.set, {.facingRelative = true});
}

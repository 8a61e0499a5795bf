/*
 * Drives a bolt enemy as a state machine, one tick per call. stateWork picks a handler from
 * CurState; a typical handler sets CurFrame from a base picture plus StateTime, moves or checks
 * the floor, then either counts StateTime up or enters another state. enterState restarts that
 * count and records the previous state, while reachExit ends many reactions by choosing between a
 * strike and another state. The hooks waitState, beatenInHold, rushTick and poseState let the
 * leader and the follower differ. Vanishing and dying end in dieWithDrop and return false.
 */
#include "enemies/bolts/bolt_base.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_end.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/hit_table.h"
#include "enemies/kit/table_drop.h"
#include "enemies/kit/walk_step.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/player.h"
#include "world/effects/pang_effects.h"
#include "objects/items/weapons.h"

namespace {

constexpr char E_WAIT = 1, E_JUMP = 4, E_FALL = 13, E_THINK = 30, E_ATTACK = 90, E_MINE = 91, E_RUSH = 92,
               E_HOP = 93, E_VANISH = 94, E_DEAD = 81;

// The ticks of the blow on which it may land.
constexpr std::array<short, 64> AtrATTACK1 = [] {
  std::array<short, 64> t{};
  // Ticks 26 to 35 hold 3, the one value attackState looks for. A blow started at StateTime 0 ends
  // on reaching 52, so it does not read the later entries.
  for (int i = 0; i < 64; ++i) t[static_cast<size_t>(i)] = i >= 26 && i <= 35 ? 3 : (i == 63 ? 0 : 1);
  return t;
}();

constexpr WalkStepRule BoltWalk{31, 16, 80, 1, 2, true, E_THINK};

// States that freeze while PauseFlag is set: waiting, the two entries, walking, orders 90 to 93
// and the poses. Falls, hit reactions, vanishing (94) and death run on.
bool pauseAware(unsigned char state) {
  return state == E_WAIT || state == 16 || state == 17 || state == E_THINK || (state >= E_ATTACK && state <= E_HOP) ||
         (state >= 95 && state <= 100);
}

}  // namespace

BoltBase::BoltBase(int x, int y, int speedX, int speedY, int slot, Enemycontrol* respawner, int hp, int gems,
                   int frameOffset, bool drops)
    : PianoTemplate(EnemyFrameSet::Set3, BoltWalk, {5, 9}, {.frameOffset = frameOffset, .shakes = false}),
      drops_(drops) {
  CurState = 17;
  OldState = E_WAIT;
  // The assignments below come after start, so their values stand whatever start gives those
  // fields.
  start(x, y, speedX, speedY, slot, respawner);
  HP = hp;
  Gems = gems;
  Flip = 1;
  // The starting point is the first post; a finished rush or hop moves it.
  HomeX = x;
  HomeY = y;
  BodyHeight = 28;
  HalfWidth = 12;
  HalfDepth = 5;
  FootHalfWidth = 7;
  Shake = 1;
  Attribute = 1;
  InAir = 1;
  HittableBy1 = HittableBy2 = 1;
  CurFrame = 10;
}

// Flip 1 looks left. Without a target the bolt keeps its facing.
void BoltBase::faceTarget() {
  if (const Realactor* t = target()) Flip = t->X < X ? 1 : 0;
}

// Looser in depth than inReach: a hero 29 away in Y is near, but with HalfDepth 5 only one within
// 4 is in reach. Both are false without a target.
bool BoltBase::near() const {
  const Realactor* t = target();
  return t != nullptr && std::abs(t->X - X) < 35 && std::abs(t->Y - Y) < 30;
}

bool BoltBase::inReach() const {
  const Realactor* t = target();
  return t != nullptr && t->Y > Y - HalfDepth && t->Y < Y + HalfDepth && t->X > X - 35 && t->X < X + 35;
}

void BoltBase::retarget() { Partner = nearestLiveHeroInX(X, HeroTie::Hero1); }

bool BoltBase::gravity() {
  if (dropCheck(0, CurState)) return true;
  setCurHeight();
  return false;
}

void BoltBase::enterState(char state, char from) {
  CurState = state;
  OldState = from;
  StateTime = 0;
}

// Makes the bolt hittable again on both paths. From a state that does not rearm the blow, such as
// 54, an AttackHit still at 1 lets the strike play without landing.
void BoltBase::reachExit(char otherwise, char from) {
  const char state = CurState;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
  if (inReach()) {
    MoveX = MoveY = 0;
    // Only a fresh approach arms the blow again.
    if (state == E_WAIT || state == E_THINK || state == 50 || state == 74) AttackHit = 0;
    enterState(E_ATTACK, from);
    return;
  }
  enterState(otherwise, from);
  // thinkState steers by VelY, so the walking speeds must replace whatever velocity a knock left
  // behind.
  if (otherwise == E_THINK) {
    VelX = WalkSpeedX;
    VelY = WalkSpeedY;
  }
}

// A step over lower floor becomes a fall and the caller must stop, since the state is no longer
// its own. A blocked step is cancelled and the height is probed again where the bolt stands.
bool BoltBase::groundMove(char from) {
  xByFrame();
  getHeightXY();
  if (!canMoveNotFall()) {
    if (canMove() && canFall()) {
      // Half of this tick's X movement is handed to the fall, rounded toward zero: 5 gives 2 and
      // -5 gives -2.
      startFall(from, 1, MoveX / 2, 0);
      return false;
    }
    if (canMove()) {
      getHeightXY();
    } else {
      MoveX = MoveY = 0;
      getHeight();
    }
  }
  setCurHeight();
  return true;
}

char BoltBase::scanAttack(char /*power*/, char kind) {
  BlowSpec blow;
  blow.set = EnemyFrameSet::Set3;
  blow.damage = 5;
  blow.kind = kind;
  return scanBlow(*this, target(), blow);
}

void BoltBase::commit() {
  if (commitPending(*this, {.resetInAir = false, .dyingFrom = 50, .alsoSpared = E_VANISH}, target())) {
    VelX = WalkSpeedX;
    VelY = WalkSpeedY;
  }
}

bool BoltBase::stateWork() {
  // States such as 181 do not fit a signed char and would read as negative, so they are compared
  // as unsigned.
  const unsigned char state = static_cast<unsigned char>(CurState);
  if (PauseFlag != 0 && pauseAware(state)) {
    if (state == E_THINK) Attribute = 1;
    return true;
  }
  turnFromBehind();
  // CurState is read afresh, so a change made since the pause check is honoured.
  switch (static_cast<unsigned char>(CurState)) {
    case E_WAIT: waitState(); break;
    case 16:
    case 17: {
      const bool first = state == 16;
      // State 16 shows pictures 30 to 140 over 111 ticks, state 17 pictures 150 to 290 over 141. A
      // hero is picked only when the entry is over.
      CurFrame = (first ? 30 : 150) + StateTime;
      if (gravity()) break;
      if (++StateTime >= (first ? 111 : 141)) {
        enterState(E_WAIT, CurState);
        retarget();
      }
      break;
    }
    case E_THINK: thinkState(); break;
    case E_JUMP: jumpState({300, 0, 1 << 30, 7, 12, true}); break;
    case E_FALL: return fallState();
    case E_ATTACK: attackState(); break;
    case E_MINE: mineState(); break;
    case E_RUSH: rushState(); break;
    case E_HOP: hopState(); break;
    case E_VANISH: return vanishState();
    case 50: flinchState(); break;
    case 52: knockedState(); break;
    case 57:
      // 57 is 56 with a turn. Both become 54 on their first tick, so the turn happens once and not
      // on each tick.
      Flip ^= 1;
      [[fallthrough]];
    case 56:
      CurState = 54;
      [[fallthrough]];
    case 54: knockedDownState(); break;
    // Both throws share one handler: 70 can land from tick 10 and rises through 181, 71 can land
    // from tick 16 and rises through 182.
    case 70: thrownState(710, 9, static_cast<char>(181)); break;
    case 71: thrownState(640, 15, static_cast<char>(182)); break;
    case 72: catchHitState(); break;
    case 73: steppedState(); break;
    case 75:
      CurState = 74;
      [[fallthrough]];
    case 74: blownAwayState(); break;
    case 79: thrownUpState(); break;
    case 80: heldState(); break;
    case E_DEAD: return deadState();
    case 181: walkOffStandUp(730, 42); break;
    case 182: walkOffStandUp(660, 44); break;
    case 184: knockDownStandUp(); break;
    case 185: thrownUpStandUp(); break;
    default:
      // Orders without work of their own (and the poses of a class without them) only stand.
      poseState();
      break;
  }
  return true;
}

void BoltBase::thinkState() {
  Attribute = 1;
  CurFrame = StateCount % 23;
  // Gives up the walk whenever StateCount is a multiple of 256, so a bolt that cannot reach its
  // post does not walk forever.
  if ((StateCount & 255) == 0) {
    MoveX = MoveY = 0;
    enterState(E_WAIT, E_THINK);
    return;
  }
  const int startX = X, startY = Y;
  aimWalk(*this, HomeX, HomeY, 0, 0, WalkSpeedX, VelY);
  // Once in the post's column, only the Y movement is left to finish.
  if (X == HomeX) MoveX = 0;
  if (walkStep() != WalkStep::Walked) return;
  // Tests the position before this step, so arrival is noticed one tick after the post is reached.
  // Entering E_WAIT from E_THINK also keeps Bolt1 from setting off again after ten ticks.
  if (startX == HomeX && startY == HomeY) {
    MoveX = MoveY = 0;
    enterState(E_WAIT, E_THINK);
  } else if (near()) {
    enterState(E_ATTACK, E_THINK);
    AttackHit = 0;
  }
}

void BoltBase::attackState() {
  CurFrame = 320 + StateTime;
  // A hit holds the picture: landing at StateTime 28 moves the count to 29, then four ticks pass
  // on picture 349 before the count resumes. The floor check below still runs meanwhile.
  if (AttackPause > 0) {
    --AttackPause;
  } else {
    if (AttackHit == 0 && at(AtrATTACK1, StateTime) == 3) {
      const Realactor* t = target();
      if (scanAttack(5, t != nullptr && t->InAir == 1 ? 13 : 11) != 0) {
        AttackHit = 1;
        AttackPause = 4;
      }
    }
    ++StateTime;
  }
  getHeight();
  if (canFall()) {
    startFall(E_ATTACK, 0, MoveX / 2, 0);
    return;
  }
  setCurHeight();
  if (StateTime >= 52) enterState(E_WAIT, E_ATTACK);
}

void BoltBase::mineState() {
  CurFrame = 1270 + StateTime;
  getHeight();
  if (canFall()) {
    startFall(E_ATTACK, 0, MoveX / 2, 0);
    return;
  }
  setCurHeight();
  // The count passes 25 once per order, so one order lays one mine.
  if (StateTime == 25) {
    ItemList.addActor(ItemMine1::pickUp(X, Y, Z, 0, nullptr));
    playSoundStereo(15, X, Y, 0);
  }
  if (StateTime > 44) {
    enterState(E_WAIT, E_MINE);
  } else {
    ++StateTime;
  }
}

void BoltBase::rushState() {
  CurFrame = 930 + StateTime;
  // A rush that runs off a ledge ends in vanishing once it lands.
  if (!groundMove(E_VANISH)) return;
  // Runs before the count moves, so the hook sees the StateTime of the picture just set: the
  // follower's throw at 88 goes with picture 1018.
  rushTick();
  if (StateTime > 188) {
    enterState(E_WAIT, E_MINE);
    // Makes the end of the rush the new post; otherwise the next walk would take the bolt back to
    // the old one.
    HomeX = X;
    HomeY = Y;
  } else {
    ++StateTime;
  }
}

void BoltBase::hopState() {
  CurFrame = 1210 + StateTime;
  xByFrame();
  groundStepX();
  if (StateTime > 53) {
    enterState(E_WAIT, E_HOP);
    HomeX = X;
    HomeY = Y;
  } else {
    ++StateTime;
  }
}

bool BoltBase::vanishState() {
  // The effect belongs to the first tick only. The bolt then stays for 16 counted ticks before it
  // is removed.
  if (StateTime == 0) {
    const int h = getZHeight(X, Y);
    EffectList.addActor(new EffectItemPang(X, Y + 2, Y + BaseHeight - h - 14, 556, 8, 4));
  }
  if (StateTime < 16) {
    getHeight();
    if (canFall()) {
      startFall(E_VANISH, 1, MoveX / 2, 0);
    } else {
      ++StateTime;
    }
    return true;
  }
  // Gone from the field: the scripts count it as beaten.
  dieWithDrop(*this, {.burst = false, .drop = drops_});
  return false;
}

void BoltBase::flinchState() {
  CurFrame = 380 + StateTime;
  xByFrame();
  groundStepX();
  if (StateTime > 19) {
    reachExit(E_WAIT, 50);
  } else {
    ++StateTime;
  }
}

void BoltBase::knockEnd() {
  if (HP > 0) {
    reachExit(E_THINK, 54);
    return;
  }
  startFall(E_DEAD, 4, MoveX / 2, 0);
  Flip ^= 1;
  ++StateTime;  // the death goes on counting from here
}

void BoltBase::knockedState() {
  CurFrame = 410 + StateTime;
  // Hit stop freezes the position but not the count, so the pictures play on; thrownUpState
  // freezes both.
  if (HitStop > 0) {
    --HitStop;
    ++StateTime;
    MoveX = MoveY = 0;
    return;
  }
  if (!groundMove(52)) return;
  if (StateTime >= 66) {
    knockEnd();
  } else {
    ++StateTime;
  }
}

void BoltBase::knockedDownState() {
  CurFrame = 480 + StateTime;
  if (HitStop > 0) {
    --HitStop;
    ++StateTime;
    MoveX = MoveY = 0;
    return;
  }
  xByFrame();
  airStep();
  // Landing is ignored up to tick 13, so a knock that starts on the ground is not taken as landed
  // at once.
  if (StateTime > 13 && canStandGround()) {
    setCurHeight();
    enterState(HP > 0 ? static_cast<char>(184) : E_DEAD, 54);
  } else if (StateTime >= 23) {
    knockEnd();
  } else {
    ++StateTime;
  }
}

void BoltBase::thrownState(int firstFrame, int landAfter, char standUp) {
  Attribute = 0;
  CurFrame = firstFrame + StateTime;
  xByFrame();
  airStep();
  if (StateTime > landAfter && canStandGround()) {
    setCurHeight();
    StateTime = 0;
    if (HP <= 0) {
      Flip ^= 1;
      CurState = E_DEAD;
    } else {
      startFall(standUp, 4, MoveX / 2, 0);
    }
    return;
  }
  // No ground by tick 20 hands over to an ordinary fall, which leads to death or to the stand-up
  // state.
  if (StateTime >= 20) {
    StateTime = 0;
    if (HP <= 0) {
      Flip ^= 1;
      startFall(E_DEAD, 4, MoveX / 2, 0);
    } else {
      startFall(standUp, 4, MoveX / 2, 0);
    }
    return;
  }
  scanThrown(*this);
  ++StateTime;
}

void BoltBase::catchHitState() {
  Attribute = 0;
  CurFrame = 780 + StateTime;
  if (StateTime == 0) playSoundStereo(4, X, Y, 0);
  if (StateTime == 9 && HP <= 0) {
    beatenInHold(target());
    // Returns before the count moves because the hook sets its own StateTime: the leader's 10
    // would otherwise become 11.
    return;
  }
  if (++StateTime >= 29) {
    // Back in the hold with a fresh count, so each knee the bolt survives restarts the 201 ticks
    // until it breaks free.
    StateTime = 0;
    CurState = 80;
    Attribute = 1;
    HittableBy1 = HittableBy2 = 1;
  }
}

void BoltBase::steppedState() {
  CurFrame = 610 + StateTime;
  getHeight();
  if (canFall()) {
    startFall(73, 1, MoveX / 2, 0);
    return;
  }
  setCurHeight();
  if (StateTime >= 26) {
    reachExit(E_THINK, 73);
  } else {
    ++StateTime;
  }
}

void BoltBase::blownAwayState() {
  CurFrame = 1320 + StateTime;
  xByFrame();
  groundStepX();
  if (StateTime >= 74) {
    reachExit(E_WAIT, 74);
  } else {
    ++StateTime;
  }
}

void BoltBase::thrownUpState() {
  // Works only on odd StateCount values, so the throw, its hit stop included, runs at half speed.
  if ((StateCount & 1) == 0) return;
  InAir = 1;
  CurFrame = 820 + StateTime;
  if (HitStop > 0) {
    --HitStop;
    return;
  }
  xByFrame();
  airStep();
  if (StateTime > 13 && canStandGround()) {
    setCurHeight();
    CurState = static_cast<char>(185);
    StateTime = 0;
    return;
  }
  if (++StateTime >= 24) {
    StateTime = 0;
    if (HP > 0) {
      startFall(static_cast<char>(185), 4, VelX, 0);
    } else {
      Flip ^= 1;
      startFall(E_DEAD, 4, VelX, 0);
    }
  }
}

void BoltBase::heldState() {
  CurFrame = 780;
  Realactor* holder = target();
  keepInFrontOfHolder(*this, holder, false, 28);
  if (++StateTime >= 201) {
    enterState(E_THINK, 80);
    VelX = WalkSpeedX;
    VelY = WalkSpeedY;
    if (holder != nullptr) holder->CurState = 2;
    Attribute = 1;
    HittableBy1 = HittableBy2 = 1;
  }
}

bool BoltBase::deadState() {
  Attribute = 0;
  // Each death picture lasts two ticks: StateTime 146 and 147 both show 1203.
  CurFrame = 1130 + StateTime / 2;
  getHeight();
  if (canFall()) {
    startFall(E_DEAD, 0, MoveX / 2, 0);
    return true;
  }
  setCurHeight();
  if (StateTime >= 147) {
    dieWithDrop(*this, {.drop = drops_});
    return false;
  }
  ++StateTime;
  return true;
}

void BoltBase::walkOffStandUp(int firstFrame, int last) {
  Attribute = 0;
  CurFrame = firstFrame + StateTime;
  // Passing CurState lets a fall off a ledge name this same stand-up as its origin.
  if (!groundMove(CurState)) return;
  if (StateTime >= last) {
    reachExit(E_THINK, CurState);
  } else {
    ++StateTime;
  }
}

void BoltBase::knockDownStandUp() {
  Attribute = 0;
  CurFrame = 503 + StateTime;
  xByFrame();
  getHeightX();
  if (!canMove()) {
    MoveX = MoveY = 0;
    getHeight();
  }
  if (canMove() && canFall()) {
    // Over lower floor it sinks onto it and is up at once.
    Z -= 4;
    const int highest = std::max({FloorProbe[0], FloorProbe[1], FloorProbe[2]});
    if (highest >= Z) {
      Z = FloorHeight = highest;
      reachExit(E_THINK, 50);
    }
    return;
  }
  setCurHeight();
  if (StateTime >= 105) {
    reachExit(E_THINK, 50);
  } else {
    ++StateTime;
  }
}

void BoltBase::thrownUpStandUp() {
  Attribute = 0;
  CurFrame = 844 + StateTime;
  xByFrame();
  if (standUpStep()) return;
  if (StateTime >= 76) {
    reachExit(E_THINK, 50);
  } else {
    ++StateTime;
  }
}

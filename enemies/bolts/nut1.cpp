/*
 * Drives one ground enemy as a state machine. On each tick the base process calls stateWork, which
 * picks one handler by CurState; the handler sets the frame and the wanted step, and the base then
 * commits the result. StateTime is the clock inside a state, while remainders of StateCount choose
 * between attacking, waiting and walking on. The enter helpers reset the clock and the one-hit
 * mark AttackHit, so a blow has to be started through them. A false result from stateWork means
 * the enemy is gone and nothing more is done with it.
 */
#include "enemies/bolts/nut1.h"

#include <array>
#include <cstdlib>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/hit_table.h"
#include "enemies/kit/walk_step.h"
#include "heroes/hero_math.h"
#include "heroes/player.h"

namespace {

// PianoTemplate writes some of these states as bare numbers: 13 for a fall, 30 after a jump that
// runs too long, 81 for a dead body. The values here have to stay equal to those.
constexpr char E_WAIT = 1, E_JUMP = 4, E_FALL = 13, E_ATTACK2 = 20, E_ATTACK1 = 22, E_THINK = 30, E_RUN = 31,
               E_STEPPED = 73, E_DEAD = 81;

// The ticks on which the blows may land.
constexpr std::array<short, 84> AtrATTACK1 = [] {
  std::array<short, 84> t{};
  for (int i = 0; i < 84; ++i) t[static_cast<size_t>(i)] = i >= 50 ? 3 : 1;
  return t;
}();
constexpr std::array<short, 104> AtrATTACK2 = [] {
  std::array<short, 104> t{};
  for (int i = 0; i < 104; ++i) t[static_cast<size_t>(i)] = i >= 50 && i <= 79 ? 3 : 1;
  return t;
}();

constexpr WalkStepRule NutWalk{39, 20};
constexpr WalkStepRule NutLunge{39, 20, 80, 1, 5, false, E_ATTACK1};

}  // namespace

Nut1::Nut1(int x, int y, int speedX, int speedY, int spare, int /*ignored*/, int slot)
    : PianoTemplate(EnemyFrameSet::Set1, NutWalk, {7, 10}, {.shakes = false}) {
  CurState = OldState = E_WAIT;
  // Only a nut with slot 0 or less gets a respawner. That one carries the starting position and
  // speeds and passes slot 0 on.
  start(x, y, speedX, speedY, slot, slot > 0 ? nullptr : new ControlNut1(x, y, speedX, speedY, spare, 0, 0, 0));
  // Flip 1 faces smaller x, the same sense in which runState turns its speed negative.
  Flip = Partner != nullptr && Partner->X < x ? 1 : 0;
  HP = 94;
  Gems = 4;
  BodyHeight = 28;
  HalfWidth = 12;
  HalfDepth = 3;
  FootHalfWidth = 7;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
  CurFrame = 10;
  // The start value shifts the ticks on which the remainder tests in waitState and thinkState come
  // true.
  StateCount = scatteredStateCount();
}

// Without a target dx and dy are left untouched, so callers set them to 0 beforehand.
bool Nut1::distances(int& dx, int& dy) const {
  const Realactor* t = target();
  if (t == nullptr) return false;
  dx = std::abs(t->X - X);
  dy = std::abs(t->Y - Y);
  return true;
}

// All bounds are strict: with HalfDepth 3 the target may be at most 2 away in y and 49 in x. There
// is no lower limit in x, unlike the attack bands of waitState and thinkState, which need more
// than 10.
bool Nut1::inReach() const {
  const Realactor* t = target();
  return t != nullptr && t->Y > Y - HalfDepth && t->Y < Y + HalfDepth && t->X > X - 50 && t->X < X + 50;
}

void Nut1::retarget() {
  Partner = nearestLiveHeroInX(X, HeroTie::Hero1);
}

// Both scans run before their results are joined, so a hit on hero 1 does not spare hero 2 from
// the same blow.
char Nut1::scanAttack(char power, char kind) {
  BlowSpec blow;
  blow.damage = static_cast<unsigned char>(power);
  blow.kind = kind;
  const char one = scanBlow(*this, liveHero(1), blow);
  const char two = scanBlow(*this, liveHero(2), blow);
  return one | two;
}

// VelX and VelY are restored because lungeState clears VelY and startFall overwrites both with the
// drift of the fall. Without this the next walk would use those leftovers.
void Nut1::enterThink(char from) {
  CurState = E_THINK;
  OldState = from;
  StateTime = 0;
  AttackHit = 0;
  InAir = 0;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
  VelX = WalkSpeedX;
  VelY = WalkSpeedY;
}

// Unlike enterThink this leaves InAir, VelX and VelY as they are.
void Nut1::enterWait(char from) {
  CurState = E_WAIT;
  OldState = from;
  StateTime = 0;
  AttackHit = 0;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
}

// closeBlowState sets no step of its own, so the step of the state before is cleared here.
void Nut1::enterCloseBlow(char from) {
  CurState = E_ATTACK2;
  OldState = from;
  StateTime = 0;
  AttackHit = 0;
  MoveX = MoveY = 0;
  InAir = 0;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
}

// The choice shows only in CurState; flinchState and knockedState read it back to decide whether
// to restart StateCount.
void Nut1::closeOrWalk(char from) {
  if (inReach()) {
    enterCloseBlow(from);
  } else {
    enterThink(from);
  }
}

// OldState becomes E_THINK even when waitState is the caller. thinkState also uses this to enter
// E_WAIT, so the state need not be an attack.
void Nut1::enterAttack(char state) {
  CurState = state;
  OldState = E_THINK;
  StateTime = 0;
  AttackHit = 0;
  MoveX = MoveY = 0;
}

char Nut1::process() {
  // The base tick must run first: the states write Attribute as plain 0 or 1, which would wipe out
  // a bit added earlier.
  if (PianoTemplate::process() == 0) return 0;
  // Blows find it by bit 0, but the heroes' grab wants exactly 1: it can never be held.
  Attribute |= 16;
  return 1;
}

bool Nut1::stateWork() {
  const bool paused = PauseFlag != 0;
  switch (static_cast<unsigned char>(CurState)) {
    case E_WAIT:
    case E_THINK:
    case E_RUN:
    case E_ATTACK1:
    case E_ATTACK2:
      // Only these five states freeze during a pause; falls, flinches and bodies on the ground
      // keep running.
      if (paused) {
        Attribute = 1;
        return true;
      }
      break;
    default:
      break;
  }
  // This has to come before the dispatch: it turns 51, 53 and 55 into 50, 52 and 54, and the
  // switch below has cases only for the latter.
  turnFromBehind();
  // The cast is needed for 180 and 181, which come out negative where char is signed and would
  // then match no case.
  switch (static_cast<unsigned char>(CurState)) {
    case E_WAIT: waitState(); break;
    case E_THINK: thinkState(); break;
    case E_RUN: runState(); break;
    case E_ATTACK1: lungeState(); break;
    case E_ATTACK2: closeBlowState(); break;
    case E_JUMP: jumpState({540, 561, 1 << 30, 33, 47}); break;
    case E_FALL: return fallState();
    case 50: flinchState(); break;
    case 52: knockedState(); break;
    case 54: knockedDownState(); break;
    case 70:
    case 71:
    case 72:
    case 80: forcedHold(); break;
    case E_STEPPED: steppedState(); break;
    // 75 shares the work of 74 but does not turn the nut, since turnFromBehind leaves 75 alone.
    case 75:
      CurState = 74;
      [[fallthrough]];
    case 74: blownAwayState(); break;
    case 79: thrownUpState(); break;
    case E_DEAD:
      groundedBodyState();
      // die returns false, so the tick ends here without a commit.
      if (StateTime > 120) return die();
      ++StateTime;
      break;
    case 180:
      groundedBodyState();
      if (StateTime > 152) {
        closeOrWalk(static_cast<char>(180));
      } else {
        ++StateTime;
      }
      break;
    case 181: thrownUpStandUpState(); break;
    default: break;  // states without work stand until an order comes
  }
  return true;
}

void Nut1::waitState() {
  CurFrame = 30 + StateTime;
  int dx = 0, dy = 0;
  const bool seen = distances(dx, dy);
  // An attack can start only on ticks 7, 39, 71 and so on, once in 32. A target 30 away in x draws
  // the close blow and one 120 away the lunge; at 60 it is in neither band and the wait goes on.
  if (seen && (StateTime & 31) == 7 && dy < 5) {
    if (dx > 10 && dx < 50) {
      enterAttack(E_ATTACK2);
      return;
    }
    if (dx > 80 && dx < 200) {
      enterAttack(E_ATTACK1);
      return;
    }
  }
  getHeightXY();
  if (!canMoveNotFall()) {
    enterThink(E_WAIT);
    return;
  }
  // With an even StateCount on tick 150 the wait ends there, otherwise it lasts until tick 468.
  // Only this way out chooses the target anew.
  if ((StateTime == 150 && StateCount % 2 == 0) || StateTime > 467) {
    enterThink(E_WAIT);
    retarget();
    return;
  }
  ++StateTime;
}

void Nut1::thinkState() {
  CurFrame = StateCount % 20;
  const Realactor* t = target();
  if (t == nullptr) {
    MoveX = MoveY = 0;
    return;
  }
  aimWalk(*this, t->X, t->Y, 10, 0, WalkSpeedX, VelY);
  int dx = 0, dy = 0;
  distances(dx, dy);
  if (dy < 5) {
    MoveY = 0;
    const bool near = dx > 10 && dx < 50;
    if (near || (dx > 80 && dx < 200)) {
      // In either band the count decides: 100 attacks, 102 goes to wait, and the odd 101 and 103
      // walk on.
      if ((StateCount & 3) == 0) {
        enterAttack(near ? E_ATTACK2 : E_ATTACK1);
        return;
      }
      if ((StateCount & 3) == 2) {
        enterAttack(E_WAIT);
        return;
      }
    }
  }
  if ((StateCount & 255) == 250) {
    enterAttack(E_WAIT);
    return;
  }
  // Any result but Walked means the step did not go through plainly, so the choices below are left
  // for a later tick.
  if (walkStep() != WalkStep::Walked) return;
  if (dx > 200) {
    CurState = E_RUN;
    StateTime = 0;
    InAir = 0;
  } else if (StateCount % 700 == 0) {
    CurState = E_WAIT;
    OldState = E_THINK;
    StateTime = 0;
  } else {
    ++StateTime;
  }
}

void Nut1::runState() {
  CurFrame = 505 + StateCount % 32;
  const Realactor* t = target();
  if (t == nullptr) {
    MoveX = MoveY = 0;
    return;
  }
  Flip = t->X < X ? 1 : 0;
  MoveY = 0;
  if (t->Y > Y + 5) MoveY = WalkSpeedY;
  if (t->Y < Y - 5) MoveY = -WalkSpeedY;
  MoveX = (Flip == 1 ? -3 : 3) * WalkSpeedX;
  const int dx = std::abs(t->X - X);
  // This is the close blow band of thinkState, so the run ends where a blow can start.
  if (dx > 10 && dx < 50) {
    MoveX = MoveY = 0;
    enterThink(E_RUN);
    return;
  }
  getHeightXY();
  if (canMoveNotFall()) {
    ++StateTime;
    return;
  }
  MoveX = MoveY = 0;
  enterThink(E_RUN);
  getHeight();
  setCurHeight();
}

void Nut1::lungeState() {
  CurFrame = 590 + StateTime;
  VelY = 0;
  // After a hit the lunge stands still for four ticks: StateTime, and with it the frame, does not
  // advance.
  if (AttackPause > 0) {
    --AttackPause;
    MoveX = MoveY = 0;
  } else {
    xByFrame(512);
    // AttackHit allows one hit per lunge, and the scan is reached only on ticks the table marks
    // with 3.
    if (AttackHit == 0 && at(AtrATTACK1, StateTime) == 3 && scanAttack(10, 13) != 0) {
      AttackHit = 1;
      AttackPause = 4;
    }
    ++StateTime;
  }
  switch (walkOnGround(*this, NutLunge, {VelX, VelY, FallSpeed, JumpCount})) {
    case WalkStep::Fell: return;
    case WalkStep::Blocked:
      MoveX = MoveY = 0;
      getHeight();
      setCurHeight();
      return;
    default: break;
  }
  if (StateTime > 82) {
    MoveX = MoveY = 0;
    enterThink(E_ATTACK1);
  }
}

void Nut1::closeBlowState() {
  CurFrame = 680 + StateTime;
  if (AttackPause > 0) {
    --AttackPause;
  } else {
    // Both windows must be open: frames 717 to 740 are ticks 37 to 60 and the table allows 50 to
    // 79, so the blow can land on ticks 50 to 60.
    if (AttackHit == 0 && CurFrame >= 717 && CurFrame <= 740 && at(AtrATTACK2, StateTime) == 3 &&
        scanAttack(4, 13) != 0) {
      AttackHit = 1;
      AttackPause = 4;
    }
    ++StateTime;
    if (dropCheck(1, E_ATTACK2)) return;
    setCurHeight();
  }
  if (StateTime > 80) {
    // A target still in reach gets a fresh blow at once, with StateTime and AttackHit back at 0
    // and OldState kept.
    if (inReach()) {
      enterCloseBlow(OldState);
    } else {
      enterThink(50);
    }
  }
}

void Nut1::flinchState() {
  CurFrame = 770 + StateTime / 2;
  MoveX = 0;
  // Each frame lasts two ticks, so the step is taken on the odd one only: ticks 7, 9, 11 and 13
  // for frames 773 to 776.
  if ((StateTime & 1) == 1 && CurFrame >= 773 && CurFrame <= 776) xByFrame(128);
  if (pushedStep(E_THINK)) return;
  if (StateTime > 16) {
    closeOrWalk(50);
    // Restarts the walk frames at 0 along with the remainders thinkState chooses by.
    if (CurState == E_THINK) StateCount = 0;
  } else {
    ++StateTime;
  }
}

void Nut1::knockedState() {
  CurFrame = 780 + StateTime;
  xByFrame(256);
  getHeightXY();
  if (!canMoveNotFall()) {
    // canMove tells a drop ahead from an obstacle. Over a drop the fall drifts with 64; at an
    // obstacle the step is cancelled and a fall, if there is one, goes straight down.
    if (canMove()) {
      if (canFall()) {
        startFall(E_THINK, 1, 64, 0);
        return;
      }
      setCurHeight();
    } else {
      MoveX = MoveY = 0;
      getHeight();
      if (canFall()) {
        startFall(E_THINK, 1, 0, 0);
        return;
      }
      setCurHeight();
    }
  }
  if (StateTime > 176) {
    closeOrWalk(52);
    if (CurState == E_THINK) StateCount = 0;
  } else {
    ++StateTime;
  }
}

void Nut1::knockedDownState() {
  InAir = 1;
  CurFrame = 960 + StateTime;
  xByFrame(256);
  // The rise and the floor probe come first, because knockDownFlight tests for the landing.
  airStep();
  knockDownFlight(12, 20, true);
}

void Nut1::forcedHold() {
  // Read before CurState is overwritten. From 80 the hero is only put into state 2; from 70, 71 or
  // 72 he loses 4 HP.
  const bool held = CurState == 80;
  CurState = E_STEPPED;
  OldState = 80;
  StateTime = held ? 1 : 0;
  if (held) Attribute = 1;
  Realactor* hero = target();
  if (hero == nullptr) return;
  if (held) {
    hero->CurState = 2;
    return;
  }
  hero->CurState = 15;
  hero->StateTime = 17;
  hero->HP -= 4;
  hero->EnergyLossFlag = 1;
}

void Nut1::steppedState() {
  CurFrame = 1140 + StateTime;
  if (dropCheck(1, E_STEPPED)) {
    InAir = 1;
    return;
  }
  if (StateTime > 39) {
    enterThink(E_STEPPED);
  } else {
    ++StateTime;
  }
}

void Nut1::blownAwayState() {
  CurFrame = 1190 + StateTime;
  xByFrame(256);
  if (pushedStep(74)) return;
  if (StateTime > 36) {
    if (inReach()) {
      enterCloseBlow(74);
    } else {
      enterWait(74);
    }
  } else {
    ++StateTime;
  }
}

void Nut1::thrownUpState() {
  // On even counts nothing advances, neither HitStop nor the flight nor StateTime.
  if ((StateCount & 1) == 0) return;
  InAir = 1;
  CurFrame = 1450 + StateTime;
  if (HitStop > 0) {
    --HitStop;
    return;
  }
  xByFrame(256);
  airStep();
  if (StateTime > 11 && canStandGround()) {
    setCurHeight();
    CurState = static_cast<char>(181);
    StateTime = 0;
    InAir = 0;
  } else if (StateTime > 19) {
    // Past tick 19 without ground the flight becomes an ordinary fall. The first argument names
    // what is to follow: standing up while HP is left, else the dead body, turned around.
    StateTime = 0;
    if (HP > 0) {
      startFall(static_cast<char>(181), 4, VelX, VelY);
      InAir = 1;
    } else {
      startFall(E_DEAD, 4, VelX, VelY);
      InAir = 0;
      Flip ^= 1;
    }
  } else {
    ++StateTime;
  }
}

void Nut1::groundedBodyState() {
  // With bit 0 clear, blows do not find the nut while it lies on the ground.
  Attribute = 0;
  if (CurState == E_DEAD) InAir = 1;
  CurFrame = 981 + StateTime;
  xByFrame(256);
  groundStepX();
}

void Nut1::thrownUpStandUpState() {
  Attribute = 0;
  CurFrame = 1470 + StateTime;
  xByFrame(256);
  // A true result means a fall has begun, so StateTime must not advance and no new state may be
  // chosen.
  if (standUpStep()) return;
  if (StateTime > 153) {
    if (inReach()) {
      enterCloseBlow(50);
    } else {
      enterWait(50);
    }
  } else {
    ++StateTime;
  }
}

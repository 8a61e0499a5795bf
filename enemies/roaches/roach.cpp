/*
 * process() runs the current state, commits the pending change and then does the common
 * end-of-tick work. Waiting and idling run out into setWalkState(), which picks a goal near the
 * closest hero and chooses a walk, a bite or a strike. The walking states try their step against
 * the floor and go round what blocks them. setAttacked() picks a reaction from the hit table, and
 * reactionState() plays it until the roach idles again or dies. ActCount times the idles and
 * attacks, StateTime the flinches, and AttackHit records whether a blow has landed.
 */
#include "enemies/roaches/roach.h"

#include <array>
#include <cstdlib>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_end.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/hit_table.h"
#include "enemies/kit/slot_link.h"
#include "enemies/kit/table_drop.h"
#include "engine/system/random.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"

namespace {

constexpr char E_WALKX = 1, E_DETOURY = 2, E_WALKY = 3, E_DETOURX = 4, E_WALKXY = 5, E_DETOURXY = 6, E_WAIT = 7,
               E_DROP = 8, E_BITE = 9, E_PUNCHED = 10, E_PUNCHEDBACK = 11, E_IDLESHORT = 12, E_IDLELONG = 13,
               E_STRIKE = 14, E_THINK = 30, E_ATTACKED1 = 50, E_ATTACKED1BACK = 51, E_ATTACKED3LV1 = 52,
               E_ATTACKED3LV1BACK = 53, E_THROWNBACK = 70, E_THROWNFRONT = 71, E_CATCHHIT = 72, E_STEPPED = 73,
               E_THUNDERED = 75, E_THROWNUP = 79, E_CATCHED = 80, E_DEAD = 81;
constexpr int SoundHit = 83, SoundIdle = 82;
constexpr EnemyFrameSet Set = EnemyFrameSet::Set1;

// The first two numbers of a row bound the kind and the next two the damage. A blow of kind 20
// thus makes it flinch at damage 6 and knocks it down at 7.
constexpr std::array<HitRow, 7> RoachHits = {{
    {0, 43, 0, 6, E_ATTACKED1},
    {0, 43, 7, 255, E_ATTACKED3LV1, true, 10},
    {48, 48, 0, 255, E_ATTACKED3LV1, true, 8},
    {76, 77, 0, 255, E_ATTACKED3LV1, true, 8},
    {50, 50, 0, 255, E_ATTACKED1, true, 4},
    {78, 78, 0, 255, E_PUNCHED},
    {79, 79, 0, 255, E_THROWNUP, false, 10, -1, true},
}};

bool chance16() { return (rand() & 15) == 0; }

}  // namespace

Roach::Roach(int x, int y, int z, char waitClass, char speedClass, int slot, char biteFlag) {
  Partner = firstLiveHero();
  X = x;
  Y = y;
  FixedX = x * 256;
  FixedY = y * 256;
  Gems = 3;
  HP = 60;
  linkSlot(*this, slot, nullptr);
  WaitTime = waitClass == 1 ? 70 : waitClass == 2 ? 120 : 170;
  // A class below 1 is never passed; it walks as the slowest and keeps the frame divisor valid.
  SpeedClass = speedClass < 1 ? 3 : speedClass;
  // Positions are kept in 256ths, so class 1 walks one unit a tick, class 2 a half and the rest a
  // quarter; depth goes at half of that.
  WalkSpeedX = SpeedClass == 1 ? 256 : SpeedClass == 2 ? 128 : 64;
  WalkSpeedY = WalkSpeedX / 2;
  FloorHeight = getZHeight(x, y);
  // A z of 0 means standing on the floor found at this point; any other value starts it in the
  // air, falling.
  if (z != 0) {
    Z = z;
    CurState = E_DROP;
  } else {
    Z = FloorHeight;
    CurState = E_WAIT;
  }
  // This is where it goes after landing, and drop() hands the same state to the hit reactions.
  ReturnState = biteFlag != 0 ? E_IDLELONG : E_WAIT;
  StateCount = x + y;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
  BodyHeight = 30;
  HalfWidth = 12;
  HalfDepth = 5;
  FootHalfWidth = 6;
  Flip = Partner != nullptr && Partner->X <= x ? 1 : 0;
}

void Roach::setWalkState() {
  Player* t = nearestLiveHeroInX(X, HeroTie::Hero1);
  // With no live hero nothing changes, so the idle states simply ask again on the next tick.
  if (t == nullptr) return;
  Partner = t;
  int r = rand() & 99;
  if (rand() & 1) r = -r;
  GoalY = t->Y + r;
  // A goal on a floor of another height is given up for the hero's own depth, as the roach walks
  // on its own level.
  if (getZHeight(t->X, GoalY) != Z) GoalY = t->Y;
  // Goals within HalfDepth count as reached: from Y 100, a goal at 105 gives 0 and one at 106
  // gives 1. Without this margin it would tremble around the goal.
  DirY = Y - HalfDepth > GoalY ? -1 : (Y + HalfDepth < GoalY ? 1 : 0);
  // It aims for a spot short of the hero: from X 100 with the hero at 200, the goal lies between
  // 139 and 170. If the floor there has another height, it tries 260, behind the hero.
  if (t->X > X) {
    GoalX = t->X - 30 - (rand() & 31);
    if (getZHeight(GoalX, GoalY) != Z) GoalX = t->X + 60;
  } else {
    GoalX = t->X + 30 + (rand() & 31);
    if (getZHeight(GoalX, GoalY) != Z) GoalX = t->X - 60;
  }
  if (X - HalfWidth > GoalX) {
    DirX = -1;
    Flip = 1;
  } else if (X + HalfWidth < GoalX) {
    DirX = 1;
    Flip = 0;
  } else {
    DirX = 0;
  }
  if (DirX == 0 && DirY == 0) {
    CurState = E_BITE;
    ActCount = 0;
    AttackHit = 0;
    Flip = t->X <= X ? 1 : 0;
  } else if (DirX == 0) {
    CurState = E_WALKY;
  } else if (DirY != 0) {
    CurState = E_WALKXY;
  } else {
    const bool even = (rand() & 1) == 0;
    const int d = std::abs(GoalX - X);
    // On a purely sideways path of 61 to 89 units, about half of the plans become a strike instead
    // of a walk.
    if (even && d > 60 && d < 90) {
      CurState = E_STRIKE;
      ActCount = 0;
      AttackHit = 0;
    } else {
      CurState = E_WALKX;
    }
  }
}

void Roach::replanSometimes() {
  if (chance16()) setWalkState();
}

bool Roach::step(Axis a) {
  // The trial step is written before the probe, because the probe and canMove() judge the move as
  // it stands; a blocked one is taken back to 0.
  a.move = a.speed * a.dir;
  (this->*a.probe)();
  if (canMove()) return true;
  a.move = 0;
  return false;
}

bool Roach::alsoStep(Axis a) {
  a.move = a.speed * a.dir;
  // The other axis already holds an accepted step, so both are probed together: each may be free
  // alone while the corner between them is not. Only this axis is cleared on failure.
  getHeightXY();
  if (canMove()) return true;
  a.move = 0;
  return false;
}

void Roach::walkState() {
  // SpeedClass divides the count, so class 1 shows a new frame each tick and class 3 every third
  // tick. A class of 0 would divide by zero.
  CurFrame = (ActCount / SpeedClass) % 18;
  ActCount += 1;
  const Realactor* t = heroTarget(Partner);
  const Axis x{MoveX, WalkSpeedX, DirX, &Enemy::getHeightX};
  const Axis y{MoveY, WalkSpeedY, DirY, &Enemy::getHeightY};
  switch (CurState) {
    case E_WALKX:
      if (step(x)) {
        replanSometimes();
      } else {
        if (t != nullptr) DirY = Y < t->Y ? 1 : -1;
        // Blocked sideways, it slides along the obstacle towards the hero's depth. It plans again
        // only once both the slide and the sideways step are free.
        CurState = E_DETOURY;
      }
      break;
    case E_WALKY:
      if (step(y)) {
        replanSometimes();
      } else {
        if (t != nullptr) {
          DirX = X < t->X ? 1 : -1;
          Flip = DirX < 0 ? 1 : 0;
        }
        CurState = E_DETOURX;
      }
      break;
    case E_DETOURY:
      if (!step(y)) {
        // The slide itself is blocked, so it tries the other way round.
        DirY = -DirY;
      } else if (alsoStep(x)) {
        setWalkState();
      }
      break;
    case E_DETOURX:
      if (!step(x)) {
        DirX = -DirX;
        Flip = DirX < 0 ? 1 : 0;
      } else if (alsoStep(y)) {
        setWalkState();
      }
      break;
    case E_WALKXY:
      if (step(x)) {
        alsoStep(y);
        replanSometimes();
      } else if (step(y)) {
        setWalkState();
      } else {
        // Both axes are blocked, so it backs off in depth. E_DETOURXY holds that course while
        // depth is free and sideways is shut, and any other result makes a new plan.
        DirY = -DirY;
        CurState = E_DETOURXY;
      }
      break;
    case E_DETOURXY:
      if (!step(y) || alsoStep(x)) setWalkState();
      break;
    default: break;
  }
}

void Roach::biteState(int frame, int from, int to, char power, int pause, int last) {
  Attribute = 1;
  InAir = 0;
  CurFrame = frame;
  if (AttackPause > 0) {
    AttackPause -= 1;
    return;
  }
  // Both bounds are exclusive: the bite, called with 3 and 14, can land at counts 4 to 13, and the
  // strike, with 14 and 23, at 15 to 22.
  if (ActCount > from && ActCount < to && scanAttack(power, 13)) {
    AttackHit = 1;
    AttackPause = pause;
  }
  if (ActCount > last) {
    // A landed blow earns the long idle, a miss the plain wait. Both count by ActCount, so it
    // restarts at 0.
    CurState = AttackHit == 1 ? E_IDLELONG : E_WAIT;
    ActCount = 0;
  } else {
    ActCount += 1;
  }
}

DropFields Roach::drop() { return {E_DROP, FallIndex, ReturnState}; }

void Roach::recover(char state) {
  CurState = state;
  Attribute = 1;
  ActCount = 0;
}

void Roach::knockDownState(const KnockCourse& k) {
  switch (knockDownStep(*this, k, drop(), Landed)) {
    case KnockEnd::Dead:
      CurState = E_DEAD;
      ActCount = 0;
      break;
    case KnockEnd::Recovered:
      // Only the fastest class takes the short idle, and only after the ordinary knock-down; both
      // throws end in the wait.
      CurState = k.flight.state == E_ATTACKED3LV1 && SpeedClass == 1 ? E_IDLESHORT : E_WAIT;
      if (k.flight.state == E_ATTACKED3LV1) ActCount = 0;
      break;
    case KnockEnd::Going: break;
  }
}

char Roach::reactionState() {
  static constexpr KnockCourse Knocked{{E_ATTACKED3LV1, Set, 291, true, 2, 22, false, 15, 23, 22}, 50, 188, -1};
  static constexpr KnockCourse ThrownBack{{E_THROWNBACK, Set, 483, false, 0, 15, true, 10, 16, 15}, 36, 160, -1};
  static constexpr KnockCourse ThrownUp{{E_THROWNUP, Set, 850, true, 1, 33, false, 21, 36, 35}, 58, 195, 33};
  static constexpr BlowSlide Slide{647, 1048, false, 18, 40, 153, 60, E_ATTACKED3LV1};
  Realactor* holder = heroTarget(Partner);
  switch (CurState) {
    case E_ATTACKED1BACK:
      // The turn is made once: the state changes to its front version at once, so the following
      // ticks do not turn it again.
      Flip ^= 1;
      CurState = E_ATTACKED1;
      [[fallthrough]];
    case E_ATTACKED1:
      Attribute = 1;
      InAir = 0;
      CurFrame = 838 + StateTime;
      // A small blow that takes the last hit points asks for the knock-down, whose course then
      // leads to death.
      if (HP <= 0) {
        NextState = E_ATTACKED3LV1;
        break;
      }
      if (AttackPause > 0) {
        AttackPause -= 1;
      } else {
        MoveX = frameStepX(Set, CurFrame, Flip);
        // The flinch strikes back once, at StateTime 5. setAttacked() clears AttackHit, so each
        // new hit allows this again.
        if (AttackHit == 0 && StateTime == 5 && scanAttack(8, 13)) {
          AttackPause = 12;
          AttackHit = 1;
        }
        if (MoveX != 0 && pushAlongGround(*this, drop(), E_ATTACKED1)) break;
      }
      if (StateTime > 9) {
        recover(AttackHit == 1 ? E_IDLESHORT : E_WAIT);
      } else {
        StateTime += 1;
      }
      break;
    case E_PUNCHEDBACK:
      Flip ^= 1;
      CurState = E_PUNCHED;
      [[fallthrough]];
    case E_PUNCHED:
      Attribute = 1;
      InAir = 0;
      CurFrame = 282 + StateTime;
      if (HP <= 0) {
        NextState = E_ATTACKED3LV1;
        break;
      }
      // The hit stop holds back only the push; StateTime still advances, so the flinch does not
      // last longer.
      if (HitStop > 0) {
        Shake = 1;
        HitStop -= 1;
      } else {
        MoveX = frameStepX(Set, CurFrame, Flip);
        if (MoveX != 0 && pushAlongGround(*this, drop(), E_PUNCHED)) break;
      }
      if (StateTime > 6) {
        recover(E_WAIT);
      } else {
        StateTime += 1;
      }
      break;
    case E_ATTACKED3LV1BACK:
      InAir = 1;
      Flip ^= 1;
      CurState = E_ATTACKED3LV1;
      [[fallthrough]];
    case E_ATTACKED3LV1: knockDownState(Knocked); break;
    case E_THROWNBACK: knockDownState(ThrownBack); break;
    case E_THROWNUP: knockDownState(ThrownUp); break;
    case E_THROWNFRONT:
    case E_STEPPED:
    case E_STEPPED + 1:
    case E_THUNDERED: {
      // Noted before the slide step, which may change CurState, because the choice of the next
      // state depends on it.
      const bool thrown = CurState == E_THROWNFRONT;
      const KnockEnd end = blowSlideStep(*this, Set, Slide, drop(), thrown);
      if (end == KnockEnd::Dead) {
        CurState = E_DEAD;
        ActCount = 0;
      } else if (end == KnockEnd::Recovered) {
        recover(thrown || SpeedClass != 2 ? E_WAIT : E_IDLESHORT);
        AttackHit = 0;
      }
      break;
    }
    case E_CATCHHIT: catchHitStep(*this, holder, 804, E_ATTACKED3LV1); break;
    case E_CATCHED:
      Attribute = 0;
      CurFrame = 483;
      keepInFrontOfHolder(*this, holder, true);
      StateTime += 1;
      // After more than 200 ticks it frees itself, and the holder, if still there, is sent to
      // state 1 so that it does not go on holding nothing.
      if (StateTime > 200) {
        CurState = E_WAIT;
        ActCount = 0;
        if (Realactor* h = heroTarget(Partner)) h->NextState = 1;
      }
      break;
    case E_DEAD:
      Attribute = 0;
      ActCount += 1;
      if (ActCount > 30) return dieWithDrop(*this);
      break;
    default: break;
  }
  return 1;
}

char Roach::process() {
  switch (CurState) {
    case E_DROP:
      switch (tableFallStep(*this, FallIndex, true)) {
        case TableFall::Landed: CurState = ReturnState; break;
        case TableFall::Lost: return loseEnemy(*this, LossFrom::Fall);
        case TableFall::Falling: break;
      }
      break;
    case E_WAIT:
      CurFrame = 271 + ActCount % 10;
      ActCount += 1;
      if (ActCount > WaitTime) setWalkState();
      break;
    case E_IDLELONG:
      CurFrame = 102 + ActCount;
      if (ActCount == 0) playSoundStereo(SoundIdle, X, Y, 0);
      if (ActCount > 166) {
        setWalkState();
      } else {
        ActCount += 1;
      }
      break;
    case E_IDLESHORT:
      CurFrame = 19 + ActCount;
      if (ActCount > 80) {
        setWalkState();
      } else {
        ActCount += 1;
      }
      break;
    case E_WALKX:
    case E_DETOURY:
    case E_WALKY:
    case E_DETOURX:
    case E_WALKXY:
    case E_DETOURXY: walkState(); break;
    case E_BITE: biteState(827 + ActCount / 2, 3, 14, 8, 12, 15); break;
    case E_STRIKE: biteState(1132 + ActCount, 14, 23, 4, 10, 46); break;
    case E_THINK:
      CurFrame = 827;
      CurState = E_BITE;
      ActCount = 0;
      AttackHit = 0;
      break;
    default:
      // Leaving at once on 0 keeps the commit and the tail from working on a roach that is gone.
      if (reactionState() == 0) return 0;
      break;
  }
  CommitRule commit;
  commit.resetInAir = false;
  commit.clearMotion = false;
  commit.dyingState = 0;
  commitPending(*this, commit, nullptr);
  TailRule tail;
  tail.lossBelow200 = false;
  tail.clampDepth = false;
  enemyTail(*this, tail);
  return 1;
}

void Roach::show() {
  showHeightShadow(*this, SoldierShadow);
  showShakingBody(*this, Set);
}

char Roach::setAttacked(char damage, char fromFacing, char kind) {
  // Cleared before the reaction starts, so a blow landed earlier neither blocks the flinch's
  // counter-blow nor changes which idle follows it.
  AttackHit = 0;
  // Where char is signed, a damage of 200 would arrive as -56 and miss the table's ranges, so both
  // values are made unsigned first.
  return applyHitRows(*this, {RoachHits, SoundHit}, static_cast<unsigned char>(damage), fromFacing,
                      static_cast<unsigned char>(kind));
}

char Roach::scanAttack(char power, char kind) {
  return scanBlow(*this, heroTarget(Partner), reachingBlow(Set, power, kind));
}

/*
 * Runs a ground enemy that wanders, rushes, jumps, strikes and throws a bouncing head. process
 * dispatches on CurState: the enemy's own actions have their handlers, while blows, throws and
 * holds go to reactionState; afterwards the shared tail and commitPending run, even for a paused
 * monitor. StateTime is the tick count of a state and usually its frame offset too, so most
 * changes of state go through enter, which zeroes it. ReturnState holds the state that follows a
 * wait, an idle, a landing or a drop, and has to be set by whoever starts one. The thrown head is
 * an actor of its own on EffectList and shares nothing with the monitor after its launch.
 */
#include "enemies/monitor/monitor.h"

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
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/bursts.h"
#include "objects/items/bounce_height.h"

namespace {

constexpr char E_WAIT = 2, E_IDLE = 3, E_JUMP = 4, E_FALL = 6, E_LAND = 7, E_THROWHEAD = 8, E_ATTACK = 9,
               E_THINK = 30, E_RUSH = 31, E_DROP = 33, E_ATTACKED1 = 50, E_ATTACKED1BACK = 51,
               E_ATTACKED3LV1 = 52, E_ATTACKED3LV1BACK = 53, E_THROWNBACK = 70, E_THROWNFRONT = 71,
               E_CATCHHIT = 72, E_STEPPED = 73, E_BLOWNAWAY = 74, E_THUNDERED = 75, E_THROWNUP = 79,
               E_CATCHED = 80, E_DEAD = 81;
constexpr EnemyFrameSet Set = EnemyFrameSet::Set2;
// Also the height of the band in which strikeTest accepts a target.
constexpr int Ledge = 43;  // the highest step it jumps up and the deepest it walks down

// A row begins with a range of blow kinds and a range of damage: a blow of kind 5 flinches the
// monitor at damage 9 and knocks it down at damage 10.
constexpr std::array<HitRow, 8> MonitorHits = {{
    {0, 43, 0, 9, E_ATTACKED1},
    {0, 43, 10, 255, E_ATTACKED3LV1, true, 12, 6},
    {50, 50, 0, 255, E_ATTACKED1, true, 4, -1, false, true},
    {78, 78, 0, 255, E_ATTACKED1},
    {79, 79, 0, 255, E_THROWNUP, false, 12, 6, true},
    {48, 48, 0, 255, E_ATTACKED3LV1, true, 8, 6},
    {76, 77, 0, 255, E_ATTACKED3LV1, true, 8},
}};

// "1 in n" on the low bits of the generator.
bool oneIn(int n) { return (rand() & (n - 1)) == 0; }

// The states that stand still while the game is paused.
bool pausable(char s) {
  // Jumps, landings, drops and all reactions are left out, so a monitor caught in one of them by
  // the pause still finishes it.
  return s == E_THINK || s == E_RUSH || s == E_WAIT || s == E_IDLE || s == E_THROWHEAD || s == E_ATTACK;
}

}  // namespace

Monitor::Monitor(int x, int y, int spare, int slot) {
  linkSlot(*this, slot, slot > 0 ? nullptr : new ControlMonitor(x, y, spare, 0, 0));
  X = x;
  Y = y;
  HP = 60;
  Gems = 3;
  BodyHeight = 30;
  HalfWidth = 12;
  HalfDepth = 5;
  FootHalfWidth = 6;
  WalkSpeedX = 200;
  WalkSpeedY = 80;
  Flip = 1;
  CurState = E_THINK;
  // Neither hittable nor grabbable until its first tick.
  Attribute = 4;
  HittableBy1 = HittableBy2 = 1;
  Z = FloorHeight = getZHeight(x, y);
  // The fixed-point position counts 1/256 pixel and has to agree with X and Y from the start.
  FixedX = x * 256;
  FixedY = y * 256;
  Partner = firstLiveHero();
}

// Blows and throws drop it into the fall that can lose it; its own walking and jumping into the
// drop that cannot.
DropFields Monitor::drop() { return {E_FALL, FallIndex, ReturnState}; }
DropFields Monitor::walkDrop() { return {E_DROP, FallIndex, ReturnState}; }

void Monitor::enter(char state) {
  CurState = state;
  StateTime = 0;
}

void Monitor::nextDir() {
  // A TurnStep of 7 turns one step back without a negative index: from heading 2 it gives 9 % 8 =
  // 1, and from 0 it gives 7.
  Heading = (Heading + TurnStep) % 8;
  HeadingX = DirX[Heading];
  HeadingY = DirY[Heading];
}

char Monitor::canJump() { return probesRiseAtMost(*this, Ledge) ? 1 : 0; }
char Monitor::canGoDown() { return probesDropAtMost(*this, Ledge) ? 1 : 0; }

void Monitor::selectCurEnemy() {
  // With no live hero found, Partner stays as it was.
  if (Player* hero = nearestLiveHeroInX(X, HeroTie::Hero2)) Partner = hero;
}

void Monitor::chaseCurEnemy() {
  const Realactor* t = heroTarget(Partner);
  if (t == nullptr) return;
  // Y grows down the screen, so a smaller Y is up. A target 50 to the right and 40 up gives
  // heading 1. One more than 20 off in depth but within 30 in x leaves the heading alone, so
  // straight up or down is not chosen here.
  if (t->Y < Y - 20) {
    if (X + 30 < t->X) Heading = 1;
    else if (X - 30 > t->X) Heading = 3;
  } else if (t->Y > Y + 20) {
    if (X + 30 < t->X) Heading = 7;
    else if (X - 30 > t->X) Heading = 5;
  } else {
    Heading = t->X > X ? 0 : 4;
  }
  HeadingX = DirX[Heading];
  HeadingY = DirY[Heading];
}

bool Monitor::strikeTest() {
  const Realactor* t = heroTarget(Partner);
  if (t == nullptr) return false;
  // The bounds are exclusive in x: facing right at X 200 it reaches targets from 231 to 299. In
  // height the target may stand from the monitor's own Z to 42 above it.
  const bool inHeight = Z <= t->Z && t->Z < Z + Ledge;
  const bool inDepth = std::abs(t->Y - Y) < 16;
  const bool ahead = Flip == 1 ? (X - 100 < t->X && t->X < X - 30) : (X + 30 < t->X && t->X < X + 100);
  if (!(inHeight && inDepth && ahead)) return false;
  enter(E_ATTACK);
  return true;
}

bool Monitor::throwTest() {
  const Realactor* t = heroTarget(Partner);
  if (t == nullptr) return false;
  // Only x is compared, so the head may be thrown at a target in another row or at another height.
  if (!(Flip == 1 ? X - 80 > t->X : X + 80 < t->X)) return false;
  CurState = E_THROWHEAD;
  // The throw starts its count at 1, not at 0 as enter would; a successful throwTest therefore
  // needs no further counting by the caller.
  StateTime = 1;
  return true;
}

// Takes one step along the heading and reports how it went. Dropped and Jumped have already
// changed the state, so the caller must leave StateTime alone; Refused and Blocked have already
// turned the heading and zeroed the move.
Monitor::Walk Monitor::walk(int speedX, int speedY, bool settle) {
  MoveX = HeadingX * speedX;
  MoveY = HeadingY * speedY;
  // Headings 2 and 6 have no x part, so the monitor faces right while it walks straight up or
  // down.
  Flip = HeadingX < 0 ? 1 : 0;
  getHeightXY();
  if (canMove()) {
    if (canFall()) {
      // canMove also accepts lower floor, so the depth is judged here: up to 43 down it drops and
      // later resumes the current state, deeper than that it turns away from the edge.
      if (canGoDown()) {
        walkDrop().start(*this, CurState, 0);
        return Walk::Dropped;
      }
      MoveX = MoveY = 0;
      nextDir();
      return Walk::Refused;
    }
    if (settle) setCurHeight();
    return Walk::Level;
  }
  if (canJump()) {
    // Saved before enter overwrites CurState, so the landing can bring back the state that jumped.
    ReturnState = CurState;
    enter(E_JUMP);
    MoveX = MoveY = 0;
    return Walk::Jumped;
  }
  MoveX = MoveY = 0;
  // Once in eight blocked steps the sense of turning is reversed, so it does not circle the same
  // way at every obstacle.
  if (oneIn(8)) TurnStep = TurnStep == 1 ? 7 : 1;
  nextDir();
  return Walk::Blocked;
}

void Monitor::thinkState() {
  Attribute = 1;
  CurFrame = StateTime % 49;
  // The bonus drawn in waitState fades by a third every 16 ticks: 255, 170, 113, 75. SpeedBonusY
  // is not reduced here.
  if (StateTime % 16 == 0) SpeedBonusX = SpeedBonusX * 2 / 3;
  switch (walk(WalkSpeedX + SpeedBonusX, WalkSpeedY + SpeedBonusY, true)) {
    case Walk::Dropped:
    case Walk::Jumped: return;
    case Walk::Blocked:
      if (oneIn(8)) {
        enter(E_WAIT);
        ReturnState = E_THINK;
      } else {
        StateTime += 1;
      }
      return;
    case Walk::Level:
      // Counts level steps only; past 150 of them the monitor pauses. rushState uses the same
      // counter with a limit of 50, which is why the code that starts a rush zeroes it first.
      WanderCount += 1;
      if (WanderCount > 150) {
        enter(E_WAIT);
        ReturnState = E_THINK;
        WanderCount = 0;
      } else if (oneIn(128)) {
        chaseCurEnemy();
      }
      break;
    case Walk::Refused: break;
  }
  bool fired = false;
  // The strike is tried on about one tick in 64. Only if it fails is the throw considered, in one
  // of 16 of those cases, so roughly once in 1024 ticks and only with the target far enough ahead.
  // Either success has set its own state and count, so StateTime must not be raised after it.
  if (oneIn(64)) fired = strikeTest() || (oneIn(16) && throwTest());
  if (!fired) StateTime += 1;
}

void Monitor::rushState() {
  Attribute = 1;
  CurFrame = 283 + StateTime % 25;
  // Three times 200 is 600, about 2.3 pixels a tick. The speed bonuses do not count in a rush.
  switch (walk(3 * WalkSpeedX, 3 * WalkSpeedY, false)) {
    case Walk::Dropped:
    case Walk::Jumped: return;
    case Walk::Blocked:
      enter(E_WAIT);
      ReturnState = E_THINK;
      return;
    case Walk::Level:
      WanderCount += 1;
      if (WanderCount > 50) {
        enter(E_THINK);
        WanderCount = 0;
        return;
      }
      // A rush aims again at the target after each level step, where the wandering walk does so
      // only about once in 128.
      chaseCurEnemy();
      break;
    case Walk::Refused: break;
  }
  if (!(oneIn(16) && strikeTest())) StateTime += 1;
}

void Monitor::waitState() {
  Attribute = 1;
  CurFrame = 50 + StateTime;
  // Frames 50 to 72 play through before anything is decided; the choice below falls on the tick
  // after them.
  if (StateTime <= 22) {
    StateTime += 1;
    return;
  }
  // One time in four it stays on: 15 of 16 of these restart the wait, and the last one strikes if
  // it can or else goes idle. The other three in four end the wait.
  if (oneIn(4)) {
    if (!oneIn(16)) {
      StateTime = 0;
    } else if (!strikeTest()) {
      enter(E_IDLE);
      ReturnState = E_THINK;
    }
    return;
  }
  if (oneIn(2)) selectCurEnemy();
  SpeedBonusX = rand() & 255;
  SpeedBonusY = rand() & 31;
  // The state is set directly and StateTime is zeroed at the very end, so the resumed state starts
  // from its first tick whichever way the heading is turned in between.
  CurState = ReturnState;
  // Walking straight up or down it mostly keeps its heading and turns once in four, after
  // switching the sense of turning; on the other headings it turns three times in four.
  if (Heading == 2 || Heading == 6) {
    if (oneIn(4)) {
      TurnStep = TurnStep == 1 ? 7 : 1;
      nextDir();
    }
  } else if (!oneIn(4)) {
    nextDir();
  }
  StateTime = 0;
}

void Monitor::idleState() {
  Attribute = 1;
  CurFrame = 75 + StateTime;
  if (StateTime <= 205) {
    StateTime += 1;
    return;
  }
  // The return state is entered first, and a rush then replaces it when the target is more than
  // 120 away in x. Without a target the return state stands.
  enter(ReturnState);
  if (oneIn(2)) selectCurEnemy();
  if (oneIn(2)) {
    const Realactor* t = heroTarget(Partner);
    if (t != nullptr && std::abs(t->X - X) > 120) {
      enter(E_RUSH);
      WanderCount = 0;
    }
  }
}

void Monitor::jumpState() {
  Attribute = 1;
  InAir = 1;
  CurFrame = 309 + StateTime;
  // The height comes from the motion stored with each frame, so the jump's arc is fixed by frames
  // 309 onward and not by a speed.
  Z -= frameRise(Set, CurFrame);
  MoveX = HeadingX * (WalkSpeedX + SpeedBonusX);
  MoveY = HeadingY * (WalkSpeedY + SpeedBonusY);
  getHeightXY();
  // Blocked in the air it goes on straight up or down; the probe is taken again because the floor
  // below must match a move of zero.
  if (!canMoveinAir()) {
    MoveX = MoveY = 0;
    getHeight();
  }
  FloorHeight = FloorProbe[1];
  // It can land on ticks 23 to 27. Still in the air on tick 28, it goes over to the falling curve
  // at index 5 and is to come back into E_LAND.
  if (StateTime > 22 && canStandGround()) {
    enter(E_LAND);
    InAir = 0;
  } else if (StateTime > 27) {
    walkDrop().start(*this, E_LAND, 5);
  } else {
    StateTime += 1;
  }
}

void Monitor::attackState() {
  Attribute = 17;
  InAir = 0;
  CurFrame = 403 + StateTime;
  // While paused neither the count nor the frame advances, so after a hit the attack picks up on
  // the very frame that struck.
  if (AttackPause > 0) {
    AttackPause -= 1;
    return;
  }
  MoveX = frameStepX(Set, CurFrame, Flip);
  if (MoveX != 0) {
    getHeightX();
    // The NotFall tests also refuse an edge, so the lunge stops there instead of carrying the
    // monitor over it.
    if (!(MoveX < 0 ? canMoveLeftNotFall() : canMoveRightNotFall())) MoveX = 0;
  }
  // Ticks 20 to 32 are frames 423 to 435; the second blow, on ticks 56 to 58, has frames 459 to
  // 461.
  if (StateTime > 19 && StateTime < 33 && scanAttack2(8, 13)) {
    AttackPause = 8;
    return;
  }
  if (StateTime > 55 && StateTime < 59 && scanAttack(12, 13)) {
    AttackPause = 5;
    return;
  }
  if (StateTime > 89) {
    enter(E_WAIT);
    ReturnState = E_THINK;
    nextDir();
  } else {
    StateTime += 1;
  }
}

void Monitor::knockDownState(const KnockCourse& k) {
  const KnockEnd end = knockDownStep(*this, k, drop(), Landed);
  if (end == KnockEnd::Dead) enter(E_DEAD);
  if (end != KnockEnd::Recovered) return;
  // Chooses what follows by the kind of knock-down, after knockDownStep has stood the body up.
  // Thrown up, it idles half the time and rushes or thinks a quarter each; thrown back, it just
  // thinks.
  if (k.flight.state == E_ATTACKED3LV1) {
    if (oneIn(2)) {
      enter(E_IDLE);
      ReturnState = E_THINK;
    } else {
      enter(E_THINK);
    }
    // A strike that succeeds replaces the state entered just above.
    if (oneIn(4)) strikeTest();
  } else if (k.flight.state == E_THROWNUP) {
    if (oneIn(2)) {
      enter(E_IDLE);
      ReturnState = E_THINK;
    } else if (oneIn(2)) {
      enter(E_RUSH);
      WanderCount = 0;
    } else {
      enter(E_THINK);
    }
  } else {
    enter(E_THINK);
  }
}

char Monitor::reactionState() {
  // Read for this course: frames run from 591, landing is possible from tick 7, and a body still
  // flying on tick 10 drops. Once down the count goes on from 11; a beaten body dies on tick 34,
  // and any other stands up after tick 136.
  static constexpr KnockCourse Knocked{{E_ATTACKED3LV1, Set, 591, true, 2, 10, false, 7, 11, 10}, 34, 136, -1};
  static constexpr KnockCourse ThrownBack{{E_THROWNBACK, Set, 854, false, 0, 15, true, 8, 17, 16}, 36, 99, -1};
  static constexpr KnockCourse ThrownUp{{E_THROWNUP, Set, 1039, true, 1, 26, false, 18, 26, 27}, 55, 154, 26};
  static constexpr BlowSlide Slide{756, 980, true, 11, 37, 95, 56, E_ATTACKED3LV1};
  Realactor* holder = heroTarget(Partner);
  switch (CurState) {
    // A blow from behind turns the body once and then runs as the front reaction in the same tick;
    // rewriting CurState keeps it from turning again on the next one.
    case E_ATTACKED1BACK:
      NextState = 0;
      Flip ^= 1;
      CurState = E_ATTACKED1;
      [[fallthrough]];
    case E_ATTACKED1:
      Attribute = 1;
      InAir = 0;
      CurFrame = 574 + StateTime;
      // A beaten monitor does not die here: the knock-down takes over and ends it on its own death
      // tick.
      if (HP <= 0) {
        enter(E_ATTACKED3LV1);
        NextState = 0;
        break;
      }
      if (HitStop > 0) {
        HitStop -= 1;
      } else {
        MoveX = frameStepX(Set, CurFrame, Flip, 128);
        if (MoveX != 0 && pushAlongGround(*this, drop(), E_ATTACKED1)) break;
      }
      if (StateTime > 14) {
        if (oneIn(1024)) {
          enter(E_ATTACK);
        } else {
          enter(E_THINK);
          chaseCurEnemy();
        }
        Attribute = 1;
      } else {
        StateTime += 1;
      }
      break;
    case E_ATTACKED3LV1BACK:
      NextState = 0;
      Flip ^= 1;
      CurState = E_ATTACKED3LV1;
      [[fallthrough]];
    case E_ATTACKED3LV1: knockDownState(Knocked); break;
    case E_THROWNBACK: knockDownState(ThrownBack); break;
    case E_THROWNUP: knockDownState(ThrownUp); break;
    case E_THROWNFRONT:
    case E_BLOWNAWAY:
    case E_THUNDERED: {
      // Read before the step, because the step may itself change CurState by a drop or a
      // knock-down.
      const bool thrown = CurState == E_THROWNFRONT;
      const KnockEnd end = blowSlideStep(*this, Set, Slide, drop(), thrown);
      if (end == KnockEnd::Dead) {
        enter(E_DEAD);
      } else if (end == KnockEnd::Recovered) {
        if (thrown || !oneIn(2)) {
          enter(E_THINK);
        } else {
          enter(E_WAIT);
          ReturnState = E_THINK;
        }
      }
      break;
    }
    case E_CATCHHIT: catchHitStep(*this, holder, 956, E_ATTACKED3LV1); break;
    case E_STEPPED:
      InAir = 0;
      Attribute = 1;
      CurFrame = 729 + StateTime;
      if (StateTime == 0) playSoundStereo(4, X, Y, 0);
      if (HP <= 0) {
        enter(E_ATTACKED3LV1);
      } else if (StateTime > 23) {
        enter(E_THINK);
      } else {
        StateTime += 1;
      }
      break;
    case E_CATCHED:
      CurFrame = 957;
      Attribute = 0;
      keepInFrontOfHolder(*this, holder, true);
      // After 200 ticks in the hero's grip it breaks free into an attack and sends the holder to
      // state 1.
      if (StateTime > 200) {
        enter(E_ATTACK);
        if (holder != nullptr) holder->NextState = 1;
      } else {
        StateTime += 1;
      }
      break;
    case E_DEAD:
      Attribute = 0;
      if (StateTime > 30) return dieWithDrop(*this);
      StateTime += 1;
      break;
    default: break;
  }
  return 1;
}

char Monitor::process() {
  if (PauseFlag == 1 && pausable(CurState)) {
    // Nothing moves, but the tail still runs.
  } else {
    switch (CurState) {
      case 1: CurFrame = 0; break;
      case E_THINK: thinkState(); break;
      case E_RUSH: rushState(); break;
      case E_WAIT: waitState(); break;
      case E_IDLE: idleState(); break;
      case E_JUMP: jumpState(); break;
      case E_LAND:
        CurFrame = 332 + StateTime;
        if (StateTime > 8) {
          // A jump that ended in a drop has E_LAND itself as ReturnState; going back to it would
          // repeat the landing for ever, so it thinks instead.
          enter(ReturnState == E_LAND ? E_THINK : ReturnState);
        } else {
          StateTime += 1;
        }
        break;
      case E_DROP:
      case E_FALL:
        switch (tableFallStep(*this, FallIndex, CurState == E_FALL)) {
          case TableFall::Landed:
            InAir = 0;
            // StateTime is not zeroed here, unlike in a change through enter.
            CurState = ReturnState;
            break;
          case TableFall::Lost: return loseEnemy(*this, LossFrom::Fall);
          case TableFall::Falling: break;
        }
        break;
      case E_THROWHEAD:
        Attribute = 1;
        CurFrame = 495 + StateTime;
        // The equality lets go one head per throw, 60 above the monitor's Z. It flies at 640 / 256
        // = 2.5 pixels a tick and drifts in depth with the current heading.
        if (StateTime == 30) EffectList.addActor(new MonHead(X, Y, Z + 60, Flip, 10, 640, HeadingY));
        if (StateTime > 73) {
          enter(E_WAIT);
          ReturnState = E_THINK;
          if (oneIn(2)) nextDir();
        } else {
          StateTime += 1;
        }
        break;
      case E_ATTACK: attackState(); break;
      default:
        // An ended monitor leaves at once, before the tail and the commit could work on it.
        if (reactionState() == 0) return 0;
        break;
    }
  }
  TailRule tail;
  tail.lossBelow200 = false;
  tail.clampDepth = false;
  enemyTail(*this, tail);
  CommitRule commit;
  commit.resetInAir = false;
  commit.dyingState = 0;
  commitPending(*this, commit, nullptr);
  return 1;
}

void Monitor::show() {
  showHeightShadow(*this, SoldierShadow);
  showShakingBody(*this, Set);
}

char Monitor::setAttacked(char damage, char fromFacing, char kind) {
  // The casts keep damage of 128 and more positive where char is signed; as a negative number it
  // would miss the rows that reach up to 255.
  return applyHitRows(*this, {MonitorHits, 4}, static_cast<unsigned char>(damage), fromFacing,
                      static_cast<unsigned char>(kind));
}

char Monitor::scanAttack(char power, char kind) {
  return scanBlow(*this, heroTarget(Partner), reachingBlow(Set, power, kind));
}

char Monitor::scanAttack2(char power, char kind) {
  BlowSpec spec;
  spec.set = Set;
  spec.partFromEnd = 1;
  spec.lead = 24;
  spec.heightSlack = 20;
  spec.damage = static_cast<unsigned char>(power);
  spec.kind = kind;
  return scanBlow(*this, heroTarget(Partner), spec);
}

// ---- The thrown head ------------------------------------------------------------------------

MonHead::MonHead(int x, int y, int z, char facing, int lift, int flySpeedX, int headingY) {
  Z = z;
  FloorHeight = getZHeight(x, y);
  CurFrame = 1196;
  StateCount = 0;
  FlyDirX = facing != 0 ? -1 : 1;
  X = x;
  Y = y;
  FixedX = x * 256;
  FixedY = y * 256;
  Lift = lift;
  FlySpeedX = flySpeedX;
  FlySpeedY = headingY * 256;
}

char MonHead::process() {
  // Eleven frames of two ticks each, 1196 to 1206, repeating every 22 ticks.
  CurFrame = 1196 + (StateCount / 2) % 11;
  int stepX = FlyDirX * FlySpeedX;
  StepY = FlySpeedY;
  // The lift starts at 10 when the monitor throws it; once it is below 2 the head bursts with an
  // effect and a sound.
  if (Lift < 2) {
    EffectList.addActor(new EffectEnemyDie(X, Y, Y - Z + BaseHeight - 12, FlyDirX == -1 ? 1 : 0));
    playSoundStereo(41, X, Y, 0);
    return 0;
  }
  for (int n = 1; n <= 2; ++n) {
    Player* hero = liveHero(n);
    if (hero == nullptr || hero->Attribute == 0 || hero->Attribute == 4) continue;
    // The hero must be within 7 in depth and 9 in x, and from 39 below to 19 above the head. A hit
    // does not use the head up; it flies on.
    if (std::abs(hero->Y - Y) < 8 && std::abs(hero->X - X) < 10 && Z - 40 < hero->Z && hero->Z < Z + 20)
      hero->setAttacked(14, hero->X < X ? 1 : 0, 0);
  }
  // The step shrinks as AirTicks grows: with a lift of 10 it is 10 at 0, nothing at 10 and
  // downward after that.
  const int zStep = Lift - AirTicks;
  // x is tried alone first. When the floor with both steps is still too high, the depth step must
  // be the cause, so only that one is reversed, and the floor is read again without it.
  if (getZHeight((FixedX + stepX) >> 8, Y) > Z) {
    FlyDirX = -FlyDirX;
    stepX = 0;
  }
  int ground = getZHeight((FixedX + stepX) >> 8, (FixedY + StepY) >> 8);
  if (ground > Z) {
    FlySpeedY = -FlySpeedY;
    StepY = 0;
    ground = getZHeight((FixedX + stepX) >> 8, Y);
  }
  FloorHeight = ground;
  BombHeight bounce{Z, Lift, FlySpeedX, FallTicks, AirTicks, &FlySpeedY};
  bounce.step(zStep, ground, true, 4, 5, X, Y);
  FixedX += stepX;
  FixedY += StepY;
  X = FixedX >> 8;
  Y = FixedY >> 8;
  if (Y - Z + BaseHeight > ViewY + 280) return 0;
  StateCount += 1;
  return 1;
}

void MonHead::show() {
  const int odd = StateCount & 1;
  // The shadow lies at floor height and changes sprite and place by one every tick, while the head
  // is drawn at its own Z.
  putSprite(X - 6 + odd, BaseHeight + Y - FloorHeight, 4, 265 + odd);
  showEnemyFrame(Set, 0, X, BaseHeight + Y - Z, CurFrame);
}

/*
 * Drives a ground enemy as a state machine. Each tick stateWork runs the current state, which sets
 * a frame, probes the ground and leaves its move in MoveX and MoveY; commitPending and enemyTail
 * then finish the tick. Standing, walking and running choose the blows, while the states from 50
 * up deal with hits, throws and holds and lead back to standing or a blow, or to E_DEAD. The
 * states share StateTime as their clock, OldState as the state before or after, and CarryX and
 * CarryY as the move kept through jumps and falls.
 */
#include "enemies/keys/enter.h"

#include <algorithm>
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
#include "enemies/kit/walk_step.h"
#include "engine/system/fatal.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/bursts.h"

namespace {

constexpr char E_STAND = 1, E_STAND2 = 2, E_HOP = 3, E_JUMP = 5, E_FALL = 6, E_RUNTURN = 7, E_ATTACK1 = 10,
               E_ATTACK2 = 11, E_COUNTERATTACK = 12, E_STOMP = 14, E_KNOCKSTANDUP = 15, E_HITSTANDUP = 16,
               E_THROWNSTANDUP = 17, E_THROWNFRONTSTANDUP = 18, E_THROWNUPSTANDUP = 19, E_THINK = 30, E_RUN = 31,
               E_DEAD = 81;
constexpr EnemyFrameSet Set = EnemyFrameSet::Set4;
constexpr int LastFrame = 1234;

// Walls and steps at 43, the pit ahead below 43, a look 20 ticks ahead before a jump, and its
// own fall and jump states.
constexpr WalkStepRule EnterWalk{43, 20, 43, 0, 2, false, E_THINK, E_FALL, E_JUMP};
constexpr HitTable EnterHits{11, 18, 4, 6, 4, 12};

}  // namespace

Enter::Enter(int x, int y, int speedX, int speedY, int spare, int /*ignored*/, int slot) {
  CurState = OldState = E_STAND;
  linkSlot(*this, slot, slot > 0 ? nullptr : new ControlEnter(x, y, speedX, speedY, spare, 0, 0, 0));
  Gems = 8;
  HP = 200;
  placeEnemy(*this, x, y, speedX, speedY);
  if (const Realactor* t = target()) {
    Flip = t->X < x ? 1 : 0;
    GoalX = t->X;
    GoalY = t->Y;
  }
  Attribute = 1;
  setBox(30, 15, 7, 8);
  HittableBy1 = HittableBy2 = 1;
  CurFrame = 10;
  Shake = 1;
  // The walk and the run take their frames from StateCount, so the random start puts enemies made
  // together out of step.
  StateCount = rand() % 500;
}

Realactor* Enter::target() const { return heroTarget(Partner); }

char Enter::kind() const {
  const Realactor* t = target();
  return t != nullptr && t->InAir == 1 ? 13 : 11;
}

void Enter::show() {
  showHeightShadow(*this, SoldierShadow);
  showShakingBody(*this, Set);
}

char Enter::setAttacked(char damage, char fromFacing, char kind) {
  // The block is drawn first on every blow it can block, so the draws stay in step.
  if (static_cast<unsigned char>(kind) != 48 && rand() % 3 == 0) {
    // A blocked blow costs 1 HP whatever its damage, and the answer is ordered through NextState.
    // Kind 48 skips the draw and cannot be blocked.
    HittableBy1 = HittableBy2 = 0;
    HP -= 1;
    NextState = E_COUNTERATTACK;
    playSoundStereo(4, X, Y, 0);
    return 1;
  }
  return applyHitTable(*this, EnterHits, static_cast<unsigned char>(damage), fromFacing,
                       static_cast<unsigned char>(kind));
}

char Enter::scanAttack(char power, char kind, int partFromEnd, int xReach, int heightReach, int depthReach) {
  Realactor* t = target();
  // The test is for the exact values 1 and 3, so a target with a further bit set, such as 17, is
  // not struck.
  if (t == nullptr || (t->Attribute != 1 && t->Attribute != 3)) return 0;
  BlowSpec blow;
  blow.set = Set;
  blow.partFromEnd = partFromEnd;
  blow.lead = xReach;
  blow.heightSlack = heightReach;
  blow.depthReach = depthReach;
  blow.damage = static_cast<unsigned char>(power);
  blow.kind = kind;
  return scanBlow(*this, t, blow);
}

char Enter::scanThrowAttacked() { return scanThrown(*this); }

void Enter::scanThunderAttack(char power) {
  for (int n = 1; n <= 2; ++n) {
    Player* hero = liveHero(n);
    if (hero == nullptr || (hero->Attribute & 4) != 0) continue;
    // The blast reaches 79 pixels to each side, 49 rows in depth, and from 29 below to 49 above,
    // whichever hero is the target.
    if (std::abs(hero->Y - Y) >= 50 || std::abs(hero->X - X) >= 80) continue;
    if (!(Z - 30 < hero->Z && hero->Z < Z + 50)) continue;
    hero->setAttacked(power, Flip, 0);
    EffectList.addActor(new EffectSPAttack(hero->X, hero->Y, hero->Y - hero->Z + BaseHeight));
  }
}

char Enter::process() {
  if (!stateWork()) return 0;
  commitPending(*this, {&CarryX, &CarryY, false, 54}, target());
  enemyTail(*this, {false, true});
  if (CurFrame < 0 || CurFrame > LastFrame)
    fatalError("\nEnemy Enter Error!\nCurFrame = %d\nCurState = %d\nOldState = %d\nStateCount = %d\nCommonCount = %d",
               CurFrame, CurState, OldState, StateCount, StateTime);
  return 1;
}

// StateTime must restart because frames and end tests count from it, and OldState is what runTest
// looks at later. AttackHit and InAir are left to the states.
void Enter::go(char state) {
  OldState = CurState;
  CurState = state;
  StateTime = 0;
}

void Enter::face() {
  const Realactor* t = target();
  if (t == nullptr) return;
  // Within 10 pixels it keeps its facing, so it does not flip back and forth over a target
  // standing on the same spot.
  if (t->X + 10 < X) {
    Flip = 1;
  } else if (t->X - 10 > X) {
    Flip = 0;
  }
}

// Sideways travel waits in MoveX, where a failed probe can still cancel it, while zByFrame changes
// Z at once.
void Enter::xByFrame() { MoveX = frameStepX(Set, CurFrame, Flip); }
void Enter::zByFrame() { Z -= frameRise(Set, CurFrame); }

// Callers pass as from the state that should follow the fall, such as a stand-up or E_DEAD, which
// need not be the current one. StateTime is left alone here.
void Enter::fallTo(char from, int speed, int carryX, int carryY) {
  CurState = E_FALL;
  OldState = from;
  FallSpeed = speed;
  CarryX = carryX;
  CarryY = carryY;
}

// A true result means CurState is now E_FALL, so the caller must end its work at once or it could
// overwrite the fall.
bool Enter::dropCheck(char from, int carryX) {
  getHeight();
  if (!canFall()) return false;
  fallTo(from, 1, carryX);
  return true;
}


bool Enter::attackChoice(int middleChance) {
  const Realactor* t = target();
  if (t == nullptr || std::abs(t->Y - Y) >= 10) return false;
  // Below 50 pixels one draw in 5 gives the punch. From 50 to 79 one in middleChance gives the
  // longer blow: 2% a tick while standing, 20% at the end of a recovery. Farther off no draw is
  // made.
  const int dx = std::abs(t->X - X);
  if (dx < 50 && rand() % 5 == 0) {
    go(E_ATTACK1);
  } else if (dx >= 50 && dx < 80 && rand() % middleChance == 0) {
    go(E_ATTACK2);
  } else {
    return false;
  }
  return true;
}

void Enter::recover() {
  Attribute = 1;
  if (!attackChoice(5)) go(E_STAND);
}

void Enter::runTest() {
  const Realactor* t = target();
  // It runs only from more than 160 pixels away. Straight after a blocked run OldState is still
  // E_RUN, and then StateTime must also pass 100, or it would run at the same obstacle again at
  // once.
  if (t == nullptr || std::abs(t->X - X) <= 160 || (OldState == E_RUN && StateTime <= 100)) {
    ++StateTime;
    return;
  }
  go(E_RUN);
  InAir = 0;
}

bool Enter::stateWork() {
  const unsigned char state = static_cast<unsigned char>(CurState);
  if (state == E_THINK) Attribute = 1;
  // These states stand still during a pause; falls, knocks and throws go on to their end.
  const bool pauseAware = state == E_STAND || state == E_STAND2 || state == E_HOP || state == E_RUNTURN ||
                          state == E_ATTACK1 || state == E_ATTACK2 || state == E_COUNTERATTACK ||
                          state == E_STOMP || state == E_THINK || state == E_RUN;
  if (PauseFlag != 0 && pauseAware) return true;
  // The odd numbers are the same reactions with the facing reversed: 53 turns it round and then
  // runs as 52 in this same tick.
  if (state == 51 || state == 53 || state == 55) {
    Flip ^= 1;
    CurState = static_cast<char>(state - 1);
  }
  if (state == 75 || state == 76) CurState = 74;
  switch (static_cast<unsigned char>(CurState)) {
    case E_STAND: standState(); break;
    case E_STAND2:
      Attribute = 1;
      face();
      CurFrame = 84 + StateTime % 120;
      if (dropCheck(E_STAND2) || attackChoice(50)) break;
      if (StateTime > 118) {
        go(E_STAND);
      } else {
        ++StateTime;
      }
      break;
    case E_HOP:
      Attribute = 1;
      face();
      CurFrame = 205 + StateTime % 88;
      zByFrame();
      getHeight();
      FloorHeight = std::max({FloorProbe[0], FloorProbe[1], FloorProbe[2]});
      if (StateTime > 86) {
        go(E_STAND);
      } else {
        ++StateTime;
      }
      break;
    case E_JUMP: jumpState(); break;
    case E_FALL:
      switch (fallStep(*this, {FallSpeed, CarryX, CarryY}, 1, 1)) {
        case FallResult::Lost: return loseEnemy(*this, LossFrom::Fall, true) != 0;
        case FallResult::Landed: setCurHeight(); break;
        case FallResult::Falling: FloorHeight = std::max({FloorProbe[0], FloorProbe[1], FloorProbe[2]}); break;
      }
      break;
    case E_RUNTURN: turnState(); break;
    case E_ATTACK1: punchState(); break;
    case E_ATTACK2: blowState(1069, 1080, 1096, 10, 28, E_ATTACK2); break;
    case E_COUNTERATTACK: blowState(1034, 1051, 1060, 10, 32, E_ATTACK1); break;
    case E_STOMP:
      Attribute = 4;
      CurFrame = 1189 + StateTime;
      if (StateTime == 7) {
        scanThunderAttack(16);
        playSoundStereo(13, X, Y, 0);
        playSoundStereo(14, X, Y, 0);
      }
      if (StateTime == 10 || StateTime == 13) playSoundStereo(14, X, Y, 0);
      if (StateTime > 28) {
        go(E_STAND);
        Attribute = 1;
      } else {
        ++StateTime;
      }
      break;
    case E_THINK: thinkState(); break;
    case E_RUN: runState(); break;
    case 50:
      CurFrame = 463 + StateTime;
      if (HitStop > 0) {
        --HitStop;
        break;
      }
      xByFrame();
      getHeightXY();
      // The refusal may come from a wall or a ledge. So the step is dropped first and the ground
      // is read again where the enemy stands, and that second reading decides whether it falls.
      if (!canMoveNotFall()) {
        MoveX = MoveY = 0;
        getHeight();
        if (canFall()) {
          fallTo(50, 1, 0);
          break;
        }
      }
      setCurHeight();
      if (StateTime >= 16) {
        recover();
      } else {
        ++StateTime;
      }
      break;
    // The stand-up frames begin at the knock's fall tick: 482 + 10 = 492 here, and 552 + 13 = 565
    // for the next pair.
    case 52: knockState(482, 6, 10, E_HITSTANDUP); break;
    case 54: knockState(552, 8, 13, E_KNOCKSTANDUP); break;
    case E_HITSTANDUP: standUpState(492, 56); break;
    case E_KNOCKSTANDUP: standUpState(565, 61); break;
    case 70: thrownState(791, 9, 15, E_THROWNSTANDUP); break;
    case 71: thrownState(654, 15, 19, E_THROWNFRONTSTANDUP); break;
    case E_THROWNSTANDUP:
    case E_THROWNFRONTSTANDUP: {
      const bool back = CurState == E_THROWNSTANDUP;
      Attribute = 0;
      CurFrame = (back ? 806 : 673) + StateTime;
      xByFrame();
      getHeightXY();
      if (!canMoveNotFall()) {
        // Tells a ledge from a wall: an open way with a drop becomes a fall with half the sideways
        // move, while a wall just stops the slide.
        if (canMove()) {
          if (canFall()) {
            fallTo(CurState, 1, MoveX / 2);
            break;
          }
          getHeightXY();
        } else {
          MoveX = MoveY = 0;
          getHeight();
        }
      }
      setCurHeight();
      if (StateTime > (back ? 86 : 113)) {
        recover();
      } else {
        ++StateTime;
      }
      break;
    }
    case 72:
      Attribute = 0;
      CurFrame = 897 + StateTime;
      if (StateTime == 0) playSoundStereo(4, X, Y, 0);
      // A hit that kills while it is held turns into state 71 from tick 10, frame 664, and frees
      // the holder by writing its state directly.
      if (StateTime == 9 && HP <= 0) {
        CurState = 71;
        StateTime = 10;
        if (Realactor* holder = target()) holder->CurState = 1;
      } else if (StateTime > 20) {
        CurState = 80;
        StateTime = 0;
        Attribute = 1;
      } else {
        ++StateTime;
      }
      break;
    case 73:
      CurFrame = 629 + StateTime;
      if (dropCheck(73, MoveX / 2)) break;
      setCurHeight();
      if (StateTime > 22) {
        recover();
      } else {
        ++StateTime;
      }
      break;
    case 74:
      CurFrame = 920 + StateTime;
      xByFrame();
      groundStepX(*this);
      if (StateTime > 36) {
        recover();
      } else {
        ++StateTime;
      }
      break;
    case 79: thrownUpState(); break;
    case E_THROWNUPSTANDUP:
      Attribute = 0;
      CurFrame = 987 + StateTime / 2;
      MoveX = 0;
      // Each frame lasts two ticks here, so its travel is taken on the odd one only, or it would
      // count twice.
      if (StateTime & 1) xByFrame();
      getHeightX();
      if (canMove() && canFall()) {
        fallTo(E_THROWNUPSTANDUP, 1, MoveX, MoveY);
        InAir = 1;
        break;
      }
      if (!canMove()) {
        MoveX = MoveY = 0;
        getHeight();
      }
      setCurHeight();
      if (StateTime > 88) {
        recover();
      } else {
        ++StateTime;
      }
      break;
    case 80:
      if (heldStep(*this, target(), 897, 25, 200)) {
        CurState = E_STAND;
        StateTime = 0;
      }
      break;
    case E_DEAD:
      Attribute = 0;
      InAir = 1;
      // Plays the first part of the E_KNOCKSTANDUP frames at half speed and holds 606 from tick 82
      // until the body goes at tick 151.
      CurFrame = std::min(565 + StateTime / 2, 606);
      if (StateTime < 80) xByFrame();
      groundStepX(*this);
      if (StateTime > 150) return dieWithDrop(*this, {.clearActor = true}) != 0;
      ++StateTime;
      break;
    default: break;  // states without work stand until an order comes
  }
  return true;
}

void Enter::standState() {
  Attribute = 1;
  face();
  CurFrame = 37 + StateTime % 46;
  if (dropCheck(E_STAND)) return;
  // On 98% of ticks two draws follow: 19.6% of all ticks lead to E_STAND2 and 15.7% to E_HOP, so
  // plain standing is short.
  if (rand() % 50 != 0) {
    if (rand() % 5 == 0) {
      go(E_STAND2);
      return;
    }
    if (rand() % 5 == 0) {
      go(E_HOP);
      return;
    }
  }
  if (attackChoice(50)) return;
  runTest();
}

void Enter::thinkState() {
  CurFrame = StateCount % 35;
  face();
  if (const Realactor* t = target()) {
    aimWalk(*this, t->X, t->Y, 10, 5, WalkSpeedX, CarryY);
  } else {
    MoveX = MoveY = 0;
  }
  if (walkStepWithJump(*this, EnterWalk, {CarryX, CarryY, FallSpeed, JumpCount}) != WalkStep::Walked) return;
  const Realactor* t = target();
  // The draws multiply. On the row and under 50 pixels away the punch comes about once in 250
  // ticks and the stomp once in 940; from 50 to 79 the longer blow comes once in 2500.
  if (t != nullptr && rand() % 50 == 0 && std::abs(t->Y - Y) < 10) {
    const int dx = std::abs(t->X - X);
    if (dx < 50) {
      if (rand() % 5 == 0) {
        go(E_ATTACK1);
        return;
      }
      if (rand() % 15 == 0) {
        go(E_STOMP);
        return;
      }
    } else if (dx < 80 && rand() % 50 == 0) {
      go(E_ATTACK2);
      return;
    }
  }
  runTest();
}

void Enter::runState() {
  CurFrame = 294 + StateCount % 16;
  const Realactor* t = target();
  if (t == nullptr) return;
  // The goal is a point 20 pixels in front of the hero, on the side it faces.
  GoalX = t->Flip == 1 ? t->X - 20 : t->X + 20;
  GoalY = t->Y;
  if (GoalX < X) Flip = 1;
  if (GoalX > X) Flip = 0;
  MoveY = Y < GoalY ? 2 * WalkSpeedY : (Y > GoalY ? -2 * WalkSpeedY : 0);
  MoveX = (Flip == 1 ? -6 : 6) * WalkSpeedX;
  // At a WalkSpeedX of 256 the run covers 6 pixels a tick, less than the 13 this test accepts, so
  // it cannot step over the goal.
  if (std::abs(GoalX - X) <= 6 && std::abs(GoalY - Y) <= 3) {
    go(E_RUNTURN);
    MoveX = MoveY = 0;
    return;
  }
  getHeightXY();
  if (canMoveNotFall()) {
    Attribute |= 16;
    ++StateTime;
    return;
  }
  go(E_THINK);
  MoveX = MoveY = 0;
  CarryX = WalkSpeedX;
  CarryY = WalkSpeedY;
  getHeight();
  setCurHeight();
}

void Enter::turnState() {
  CurFrame = 1174 + StateTime;
  xByFrame();
  if (StateTime < 13) {
    ++StateTime;
    return;
  }
  CurFrame = 1189;
  MoveX = MoveY = 0;
  // Having braked, it turns round and strikes without any draw: the stomp under 50 pixels, the
  // longer blow under 80.
  Flip ^= 1;
  const Realactor* t = target();
  const bool onRow = t != nullptr && std::abs(t->Y - Y) < 10;
  const int dx = t != nullptr ? std::abs(t->X - X) : 0;
  if (onRow && dx < 50) {
    go(E_STOMP);
  } else if (onRow && dx < 80) {
    go(E_ATTACK2);
  } else {
    go(E_STAND);
  }
}

void Enter::jumpState() {
  CurFrame = 311 + JumpCount;
  if (CurFrame >= 324 && CurFrame <= 336) {
    MoveX = CarryX;
    MoveY = CarryY;
  }
  zByFrame();
  getHeightXY();
  if (!canMoveinAir()) {
    MoveX = MoveY = 0;
    getHeight();
  }
  FloorHeight = std::max({FloorProbe[0], FloorProbe[1], FloorProbe[2]});
  // Ground counts only after 20, or the jump could end on the floor it leaves. A landing resumes
  // the state in OldState; past 38 the jump becomes a fall with E_STAND to follow.
  if (JumpCount > 20 && canStandGround()) {
    setCurHeight();
    InAir = 0;
    CurState = OldState;
    OldState = E_JUMP;
  } else if (JumpCount > 38) {
    fallTo(E_STAND, 3, MoveX / 2);
  } else {
    ++JumpCount;
  }
}

void Enter::punchState() {
  CurFrame = 1100 + StateTime;
  if (StateTime > 71) {
    go(E_STAND);
    AttackHit = 0;
    InAir = 0;
    MoveX = 0;
    return;
  }
  if (AttackPause > 0) {
    // The hold stops only the clock. The ground is still tested below, so a punch can turn into a
    // fall during the pause.
    --AttackPause;
  } else {
    const bool open = (CurFrame >= 1108 && CurFrame <= 1115) || (CurFrame >= 1120 && CurFrame <= 1163);
    // AttackHit lets the punch land once over both openings, ticks 8 to 15 and 20 to 63.
    if (AttackHit == 0 && open && scanAttack(4, kind(), 0, 10, 10, 6) != 0) {
      AttackHit = 1;
      AttackPause = 4;
    }
    ++StateTime;
  }
  getHeightX();
  if (canMoveNotFall()) {
    setCurHeight();
    return;
  }
  MoveX = 0;
  getHeight();
  if (canFall()) {
    fallTo(E_ATTACK1, 0, CarryX, CarryY);
    InAir = 1;
  } else {
    setCurHeight();
  }
}

// Serves both the longer blow and the counterattack. The counterattack starts at frame 1034, can
// hit on frames 1051 to 1060, which are ticks 17 to 26, and ends on tick 33.
void Enter::blowState(int firstFrame, int firstHit, int lastHit, char power, int last, char exitOld) {
  CurFrame = firstFrame + StateTime;
  if (AttackPause > 0) {
    --AttackPause;
    return;
  }
  xByFrame();
  if (AttackHit == 0 && CurFrame >= firstHit && CurFrame <= lastHit && scanAttack(power, kind(), 0, 10, 10, 6) != 0) {
    AttackHit = 1;
    AttackPause = 4;
  }
  getHeightX();
  if (!canMoveNotFall()) {
    MoveX = 0;
    getHeight();
    if (canFall()) {
      fallTo(CurState, 0, CarryX, CarryY);
      InAir = 1;
      return;
    }
  }
  setCurHeight();
  if (StateTime > last) {
    // Written out instead of calling go, which would put the current state into OldState in place
    // of exitOld.
    CurState = E_STAND;
    StateTime = 0;
    OldState = exitOld;
    Attribute = 1;
    AttackHit = 0;
    InAir = 0;
  } else {
    ++StateTime;
  }
}

void Enter::knockState(int firstFrame, int landAfter, int fallAt, char standUp) {
  InAir = 1;
  CurFrame = firstFrame + StateTime;
  if (HitStop > 0) {
    --HitStop;
    return;
  }
  xByFrame();
  airStepByFrame(*this, Set);
  const char next = HP > 0 ? standUp : E_DEAD;
  // With the values 482, 6 and 10 it can land from tick 7 on, and at tick 10 it is made to fall if
  // it has not landed.
  if (StateTime > landAfter && canStandGround()) {
    setCurHeight();
    go(next);
    InAir = 0;
  } else if (StateTime >= fallAt) {
    fallTo(next, 4, MoveX / 2);
    InAir = 1;
    Realactor* t = target();
    if (next == E_DEAD && t != nullptr && t->CurState == 41) t->NextState = 1;
  } else {
    ++StateTime;
  }
}

void Enter::thrownState(int firstFrame, int landAfter, int scanBelow, char standUp) {
  Attribute = 0;
  CurFrame = firstFrame + StateTime;
  xByFrame();
  airStepByFrame(*this, Set);
  if (StateTime > landAfter && canStandGround()) {
    setCurHeight();
    StateTime = 0;
    if (HP <= 0) {
      CurState = E_DEAD;
      // Turning the body makes the slide in E_DEAD, which follows Flip, run the other way.
      Flip ^= 1;
    } else {
      fallTo(standUp, 4, MoveX / 2);
    }
  } else if (StateTime < scanBelow) {
    scanThrowAttacked();
    ++StateTime;
  } else {
    StateTime = 0;
    if (HP <= 0) Flip ^= 1;
    fallTo(HP <= 0 ? E_DEAD : standUp, 4, MoveX / 2);
  }
}

void Enter::standUpState(int firstFrame, int last) {
  Attribute = 0;
  CurFrame = firstFrame + StateTime;
  xByFrame();
  groundStepX(*this);
  if (StateTime > last) {
    recover();
  } else {
    ++StateTime;
  }
}

void Enter::thrownUpState() {
  switch (launchStep(*this, Set, 959, 16, 27)) {
    case Launch::Landed:
      CurState = E_THROWNUPSTANDUP;
      StateTime = 0;
      break;
    case Launch::Overdue:
      // The launch has run out without a landing, so a fall takes over, and HP decides whether a
      // stand-up or E_DEAD follows.
      fallTo(HP <= 0 ? E_DEAD : E_THROWNUPSTANDUP, 4, 0);
      InAir = 1;
      break;
    default: break;
  }
}

/*
 * Runs one ground enemy: each tick process calls the method of the current state, then lets
 * commitPending and enemyTail finish the tick. Unhurt, it stands, thinks, and then walks to a
 * goal, runs or attacks; a blocked way leads to a hop, a turn back, a slide or the unstick
 * detours. Hits lead through a flight to a stand-up and recover, or to death when HP is gone.
 * StateTime counts ticks within a state and is restarted by enter. OldState tells where the disc
 * came from, but during a fall it holds the state to land in, so it must be set before falling.
 */
#include "enemies/soldiers/disc1.h"

#include <algorithm>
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
#include "enemies/kit/motion_table.h"
#include "enemies/kit/slot_link.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/player.h"

namespace {

constexpr char E_STAND = 1, E_JUMP = 4, E_JUMP2 = 5, E_FALL = 7, E_UNSTICK = 12, E_ATTACK = 20, E_THINK = 30,
               E_RUN = 31, E_WALK = 32, E_FALL2 = 33, E_ATTACKED1 = 50, E_ATTACKED3LV1 = 52, E_ATTACKED3LV2 = 54,
               E_BLOWNAWAY = 74, E_CATCHED = 80, E_DEAD = 81;
// These values may be negative in a plain char, so runState switches on the unsigned value and
// names them as 180 to 185.
constexpr char E_ATTACKED3LV1STANDUP = static_cast<char>(180), E_THROWNSTANDUP = static_cast<char>(181),
               E_BLOWNSTANDUP = static_cast<char>(182), E_ATTACKED3LV2STANDUP = static_cast<char>(183),
               E_THROWNFRONTSTANDUP = static_cast<char>(184), E_THROWNUPSTANDUP = static_cast<char>(185);
constexpr EnemyFrameSet Set = EnemyFrameSet::Set4;
constexpr int Reach = 40, Near = 25;
// Floor steps measured from Z. More than 80 down is a cliff to turn back from, more than 47 down
// is a drop that it hops off or stops at, and more than 47 up is a wall too high to hop onto.
constexpr int Cliff = 80, Drop = 47, Wall = 47;

// The frames run from 1020 to 1047, hold there until the body is down, and end on 1048.
constexpr auto ActEnemyJUMP = generatedTable<40>([](int i) { return i < 28 ? 1020 + i : (i < 39 ? 1047 : 1048); });
// Changes of Z per tick, starting at tick 15. They rise by 39 in all and sink by 39, so a hop over
// level ground ends at the height it began; the second table does the same with 43.
constexpr auto ActEnemyJUMPZ =
    runsTable<40>({{15, {3, 4, 6, 6, 3, 5, 2, 4, 2, 2, 2, 0, 0, 0, -2, -2, -2, -4, -2, -5, -3, -6, -6, -4, -3}}});
constexpr auto ActEnemyJUMPZ2 =
    runsTable<40>({{15, {5, 4, 5, 6, 5, 4, 3, 4, 3, 2, 2, 0, 0, 0, -2, -2, -3, -4, -3, -4, -5, -6, -5, -4, -5}}});
constexpr auto MovxEnemyATTACK1 =
    runsTable<42>({{0, {0, 0, 0, 1, 2, 0, 1, 0, 2, 1, 2, 0, 1}}, {32, {1, 0, 4, 0, 0, 1, 1, 0, 2, 0}}});
// The value 3 at ticks 20 to 31 marks the part of the blow that can hit; attackState reads it from
// Attribute.
constexpr auto AtrEnemyATTACK1 = runsTable<42>(
    {{0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
          1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}});
constexpr auto MovxEnemyATTACKED1 = runsTable<15>({{0, {3, 1, 1, 1}}});
constexpr auto MovxEnemyATTACKED3LV1 = runsTable<36>({{0, {0, 10, 2, 2, 1, 1, 0, 1, 1, 2, 3, 1, 3, 2, 6, 3}}});
constexpr auto MovyEnemyATTACKED3LV1 = runsTable<36>(
    {{0, {0, 11, 0, 0, 0, 1, 0, -1, -1, -1, 7, -2, -3, -2, -5, -4, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13, -14,
          -15, -17, -19, -21, -23, -25, -27, -29, -31}}});
constexpr std::array<short, 21> MovxEnemyATTACKED3LV2 = {2, 3, 3, 7, 3, 4, 6, 6, 4, 6, 9, 6, 2, 6, 1, 4, 7, 6, 9, 8, 11};
constexpr std::array<short, 21> MovyEnemyATTACKED3LV2 = {0,  0,  14, 4,  0,  0,  0, 4, 0, 3, 2,
                                                         -1, -2, -4, -4, -3, -3, 0, 0, -3, -7};
constexpr std::array<short, 20> MovxEnemyATTACKED5 = {0, 0, 0, 0, 0, 11, 3, 9, 6, 5, 7, 7, 5, 5, 9, 7, 9, 2, 5, 6};
constexpr std::array<short, 20> MovyEnemyATTACKED5 = {0, 0, 0, 0, 0, 27, 2, 3, 4, -7, 0, 1, -1, -7, -7, -2, -1, -1, -4, -7};
constexpr std::array<short, 25> MovxEnemyATTACKED6 = {0, 0, 0, 0, -4, -3, -1, 0, -1, 0, 0, 3, 8,
                                                      7, 17, 12, 10, 8, 11, 12, 7, 4, 4, 4, 2};
constexpr std::array<short, 25> MovyEnemyATTACKED6 = {0, 0, 0, 0, 20, -2, 0, 1, 0, 2, -3, -1, 2,
                                                      0, 0, 3, 0, -3, -5, -4, 2, -6, -6, -2, -3};
constexpr auto MovxEnemyATTACKED9 = runsTable<27>({{0, {0, 0, 0, 0, 0, 3, 4, 4, 8, 4, 3, 4, 6, 5, 8, 4, 4}}});
constexpr auto MovyEnemyATTACKED9 = runsTable<28>(
    {{0, {0, 0, 0, 0, 15, 1, 3, 0, 0, 0, 1, -2, -1, -4, -2, -6, -4, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13}}});
constexpr auto MovxEnemyATTACKED3LV1STANDUP = runsTable<126>({{0, {1, 1, 0, 1, 1, 1}},
                                                              {92, {-1, 0, -2, -2, -2, -2, -1, 0, -3, -3, -1}},
                                                              {112, {-1}},
                                                              {116, {-1, 0, -1, -1, -1, -3, -5, -4}}});
constexpr auto MovxEnemyATTACKED3LV2STANDUP =
    runsTable<96>({{0, {1, 2, 1, 1}}, {81, {-2, -1, -1, 1, -2, -2, -3, -1, 0, -1, -3, 2, -1}}});
constexpr auto MovxEnemyATTACKED5STANDUP = runsTable<92>({{0, {7, 0, 2, 1, 1}},
                                                          {7, {1, 3, 3, 1}},
                                                          {14, {1, 1}},
                                                          {30, {-1}},
                                                          {34, {-1}},
                                                          {41, {-1}},
                                                          {55, {1, 2}},
                                                          {74, {1, 1, 0, 1, 2, 4, 1, 2}},
                                                          {84, {1, 2, 3, 2, 3, 2, 2}}});
constexpr auto MovxEnemyATTACKED6STANDUP = runsTable<98>({{0, {2, 1, 1, 1, 1, 1, 3, 1, 2, 1, 1}},
                                                          {68, {-1, -2, -1, -1, -2, -7, 0, -2}},
                                                          {78, {-2, 0, -2, -4, -1}},
                                                          {86, {-1, -1, -1, -2, -1, 0, 2}}});
constexpr auto MovxEnemyATTACKED9STANDUP = runsTable<72>({{0, {3, 7, 2, 1, 1, 1, 1, 1, 1, 1}},
                                                          {49, {-3, -2, -3, 0, -1}},
                                                          {58, {-1}},
                                                          {61, {-1, -2, -1, -1, -3, -4, -5, -3, -3}}});
constexpr auto ActEnemyATTACKED7 = generatedTable<32>([](int i) { return i < 11 ? 300 : 290 + i; });

// Hits, hops, falls and death are not in this list and go on during a pause.
bool paused(char s) { return s == E_STAND || s == E_ATTACK || s == E_THINK || s == E_RUN || s == E_WALK; }

// The stand-ups, knock-backs and the flinch move away from the facing: toward +x facing left.
int backwards(const Enemy& e, int pixels) { return (e.Flip == 1 ? pixels : -pixels) * 256; }

}  // namespace

Disc1::Disc1(int x, int y, int speedX, int speedY, int reserve, int extra, int slot) {
  placeOnFloor(x, y);
  Gems = 1;
  HP = 24;
  WalkSpeedX = speedX;
  WalkSpeedY = speedY;
  // A disc with a slot above 0 gets no respawner; any other makes one that carries its start
  // values.
  linkSlot(*this, slot, slot > 0 ? nullptr : new ControlDisc1(x, y, speedX, speedY, reserve, extra, 0, 0));
  Partner = firstLiveHero();
  CurState = E_STAND;
  // Two draws, in this order: discs placed together must not animate in step.
  const int first = rand();
  StateCount = (first / 10) * rand();
  Attribute = 1;
  setBox(39, 11, 8, 6);
  OldState = E_THINK;
  HittableBy1 = HittableBy2 = 1;
  Shake = 1;
  // Faces left like the other enemies until its first thought turns it to its hero.
  Flip = 1;
}

Realactor* Disc1::target() const { return heroTarget(Partner); }

char Disc1::process() {
  // A pause skips only the state's own work; commitPending and enemyTail still run.
  if (PauseFlag == 1 && paused(CurState)) {
    if (CurState == E_THINK) Attribute = 1;
  } else if (runState() == 0) {
    return 0;
  }
  commitPending(*this, {&CarryX, &CarryY, true, E_ATTACKED3LV1}, target());
  if (!enemyTail(*this, {})) return loseEnemy(*this, LossFrom::Tail);
  return 1;
}

// Returns 0 only by way of fallState or deadState, and process must then stop at once without
// touching the disc any further.
char Disc1::runState() {
  switch (static_cast<unsigned char>(CurState)) {
    case E_STAND: standState(); break;
    case E_JUMP: hopState(ActEnemyJUMPZ.data(), false); break;
    case E_JUMP2: hopState(ActEnemyJUMPZ2.data(), true); break;
    case E_FALL:
    case E_FALL2: return fallState(CurState);
    case E_UNSTICK: unstickState(); break;
    case E_ATTACK: attackState(); break;
    case E_THINK: thinkState(); break;
    case E_RUN: runAtState(); break;
    case E_WALK: walkState(); break;
    case 50: flinchState(false); break;
    case 51: flinchState(true); break;
    // Mirrored forms of 52 and 54: the disc turns about and steps down by one, 55 to 54 for
    // example. The flight itself starts on the next tick.
    case 53:
    case 55:
      Attribute = 0;
      Flip ^= 1;
      NextState = 0;
      CurState = static_cast<char>(CurState - 1);
      break;
    case E_ATTACKED3LV1:
      knockState(854, MovxEnemyATTACKED3LV1.data(), MovyEnemyATTACKED3LV1.data(), 36, 6, 34, E_ATTACKED3LV1STANDUP);
      break;
    case E_ATTACKED3LV2:
      knockState(1073, MovxEnemyATTACKED3LV2.data(), MovyEnemyATTACKED3LV2.data(), 21, 10, 19, E_ATTACKED3LV2STANDUP);
      break;
    case 70:
      thrownState(90, MovxEnemyATTACKED5.data(), MovyEnemyATTACKED5.data(), 20, true, 5, 18, E_THROWNSTANDUP, 3);
      break;
    case 71:
      thrownState(350, MovxEnemyATTACKED6.data(), MovyEnemyATTACKED6.data(), 25, false, 9, 23, E_THROWNFRONTSTANDUP,
                  4);
      break;
    case 72: catchHitState(); break;
    case 73: steppedState(); break;
    case 75:
    case 76: CurState = E_BLOWNAWAY; break;
    case E_BLOWNAWAY: blownState(); break;
    case 79: launchedState(); break;
    case E_CATCHED: caughtState(); break;
    case E_DEAD: return deadState();
    case 180: standUpState(MovxEnemyATTACKED3LV1STANDUP.data(), 126, 870, 124, false, false); break;
    case 181: standUpState(MovxEnemyATTACKED5STANDUP.data(), 92, 110, 90, true, false); break;
    case 182: standUpState(MovxEnemyATTACKED9STANDUP.data(), 72, 1217, 70, false, true); break;
    case 183: standUpState(MovxEnemyATTACKED3LV2STANDUP.data(), 96, 1094, 94, false, false); break;
    case 184: standUpState(MovxEnemyATTACKED6STANDUP.data(), 98, 375, 96, false, false); break;
    case 185: standUpState(nullptr, 0, 1340, 67, false, true); break;
    default: break;
  }
  return 1;
}

void Disc1::enter(char state) {
  CurState = state;
  StateTime = 0;
}

// Used wherever a flight ends, so that a disc without HP goes to its death instead of getting up.
char Disc1::deadOr(char state) const { return HP <= 0 ? E_DEAD : state; }

// The move is cleared before the floor is probed, so the height comes from where the disc stays
// and not from the refused place.
void Disc1::stop() {
  MoveX = MoveY = 0;
  getHeight();
  setCurHeight();
}

// Leaves StateTime alone and stores the current state in OldState, so the interrupted state goes
// on from the same count after the landing. A caller that gets true must return, as the state has
// changed.
bool Disc1::fallCheck(char into) {
  getHeight();
  if (!canFall()) return false;
  OldState = CurState;
  CurState = into;
  FallSpeed = 0;
  InAir = 1;
  return true;
}

// Unlike fallCheck this names the state to land in and restarts the clock, so that state begins at
// its first tick.
void Disc1::fallToward(char landing, int speed) {
  CurState = E_FALL;
  OldState = landing;
  FallSpeed = speed;
  StateTime = 0;
  InAir = 1;
}

// Answers at once with an attack when the hero is less than 40 pixels away, and thinks otherwise.
// With testDepth the hero must also be within HalfDepth rows. The disc can be hit again from here
// on, whichever way it goes.
void Disc1::recover(bool testDepth) {
  const Realactor* t = target();
  if (t != nullptr && (!testDepth || std::abs(t->Y - Y) < HalfDepth) && std::abs(t->X - X) < Reach) {
    enter(E_ATTACK);
    MoveX = MoveY = 0;
  } else {
    enter(E_THINK);
    OldState = E_ATTACKED1;
    AttackHit = 0;
  }
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
}

void Disc1::walkTo(int goalX, int goalY, char oldState) {
  enter(E_WALK);
  OldState = oldState;
  // Here the carries serve as walking speeds, twice the normal ones; walkState only gives them a
  // sign.
  CarryX = 2 * WalkSpeedX;
  CarryY = 2 * WalkSpeedY;
  MoveX = MoveY = 0;
  GoalX = goalX;
  GoalY = goalY;
}

// Reads the carries from the refused move, so this must happen before stop clears it. hopState
// doubles CarryX again: a move of 512 is kept as 256 and drifts by 512, while y keeps a half or a
// third.
void Disc1::hop(char oldState, int carryYDivisor) {
  CarryX = truncDiv(MoveX, 2);
  CarryY = truncDiv(MoveY, carryYDivisor);
  CurState = E_JUMP;
  // This is the landing state only when the hop runs out in the air; a proper landing overwrites
  // it.
  OldState = oldState;
  JumpCount = 0;
  InAir = 1;
  stop();
}

void Disc1::standState() {
  Attribute = 1;
  InAir = 0;
  // One pass over frames 550 to 710, left at StateTime 160.
  CurFrame = 550 + StateTime % 161;
  if (fallCheck()) return;
  setCurHeight();
  if (StateTime <= 159) {
    ++StateTime;
    return;
  }
  // Standing after a first hop leads to a second, higher one. That is how a blocked run tries the
  // same obstacle twice before the disc thinks again.
  if (OldState == E_JUMP) {
    CurState = E_JUMP2;
    OldState = E_STAND;
    JumpCount = 0;
  } else {
    CurState = E_THINK;
    OldState = E_THINK;
  }
  // The target is chosen anew only when a stand ends; on equal distance it is hero 1.
  if (Player* hero = nearestLiveHeroInX(X, HeroTie::Hero1)) Partner = hero;
}

void Disc1::hopState(const short* heights, bool second) {
  CurFrame = at(ActEnemyJUMP, JumpCount);
  InAir = 1;
  Z += heights[std::min(JumpCount, 39)];
  // The drift begins with the first change of height, so the crouch before it stays on the spot.
  if (JumpCount >= 15) driftProbe(*this, 2 * CarryX, CarryY);
  // Tick 29 is the first that goes down. Testing earlier would end the hop on the ground it is
  // leaving.
  if (JumpCount > 28 && canStandGround()) {
    setCurHeight();
    if (second) {
      CurState = E_THINK;
      OldState = E_JUMP2;
    } else {
      OldState = E_JUMP;
      enter(E_STAND);
      // Only the low byte is kept: a StateCount of 300 is stored as 44. blockedRun compares it
      // with the count of the run.
      LandTick = static_cast<unsigned char>(StateCount);
    }
  } else if (JumpCount > 38) {
    CurState = E_FALL;
    FallSpeed = 0;
    if (!second) LandTick = static_cast<unsigned char>(StateCount);
  } else {
    ++JumpCount;
  }
}

char Disc1::fallState(char self) {
  if (!fallWithDrift(*this, FallSpeed)) {
    // A body whose feet have sunk below row 280 of the screen is lost, without a death state.
    if (screenFeetRow(*this) > 280) return loseEnemy(*this, LossFrom::Fall);
    return 1;
  }
  FallSpeed = 0;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
  // The order matters: CurState takes the landing state before OldState is overwritten with the
  // kind of fall.
  CurState = OldState;
  OldState = self;
  return 1;
}

void Disc1::unstickState() {
  CurFrame = StateCount % 38;
  // On a count divisible by three it gives up the detour and stands; otherwise it takes the next
  // one.
  if (StateCount % 3 == 0) {
    enter(E_STAND);
    OldState = E_THINK;
    return;
  }
  // Try 1 goes 30 pixels back, away from the facing, try 2 goes 30 rows toward larger y, try 3
  // goes 50 forward, and try 4 returns to thinking. The end of each walk raises UnstickTry, which
  // moves the disc on to the next.
  const bool left = Flip == 1;
  switch (UnstickTry) {
    case 1: walkTo(left ? X + 30 : X - 30, Y, E_UNSTICK); break;
    case 2: walkTo(X, Y + 30, E_UNSTICK); break;
    case 3: walkTo(left ? X - 50 : X + 50, Y, E_UNSTICK); break;
    case 4:
      CurState = E_THINK;
      StateCount = 0;
      break;
    default: break;
  }
}

void Disc1::attackState() {
  CurFrame = 250 + StateTime;
  // The pause returns before the clock and the move, so the blow resumes on the very tick where it
  // hit.
  if (AttackPause > 0) {
    --AttackPause;
    return;
  }
  const int step = at(MovxEnemyATTACK1, StateTime);
  MoveX = (Flip == 1 ? -step : step) * 256;
  Attribute = static_cast<char>(at(AtrEnemyATTACK1, StateTime));
  if (AttackHit == 0 && Attribute == 3) {
    const Realactor* t = target();
    // The kind is 13 against a hero in the air and 11 otherwise. AttackHit allows one hit for each
    // blow.
    if (scanAttack(2, t != nullptr && t->InAir == 1 ? 13 : 11)) {
      AttackHit = 1;
      AttackPause = 4;
    }
  }
  ++StateTime;
  if (MoveX != 0) {
    getHeightX();
    // A step that would hit a wall or leave the ledge is dropped, but the blow itself goes on.
    if (!canMoveNotFall()) MoveX = 0;
  }
  if (StateTime > 40) {
    enter(E_THINK);
    AttackHit = 0;
  }
}

void Disc1::thinkState() {
  Attribute = 1;
  InAir = 0;
  CurFrame = StateCount % 38;
  const Realactor* t = target();
  if (t == nullptr) return;
  Flip = t->X < X ? 1 : 0;
  if (fallCheck()) return;
  setCurHeight();
  if (OldState == E_STAND) {
    enter(E_STAND);
    OldState = E_THINK;
    return;
  }
  // Beyond 280 pixels it stands, beyond 200 it runs, and nearer than that it walks or strikes.
  const int dx = std::abs(t->X - X);
  if (dx > 280) {
    CurState = E_STAND;
    return;
  }
  if (dx > 200) {
    CurState = E_RUN;
    StateCount = 0;
    return;
  }
  // The dead band is 40 pixels to either side, 3 rows up and 6 rows down; a hero inside it is
  // attacked at once.
  const bool left = X - Reach > t->X;
  const bool right = X + Reach < t->X;
  const bool up = t->Y < Y - 3;
  const bool down = t->Y > Y + 6;
  if (!left && !right && !up && !down) {
    enter(E_ATTACK);
    MoveX = MoveY = 0;
    return;
  }
  const int side = left ? -1 : 1;
  const int dy = up ? -10 : (down ? 10 : 0);
  if (left || right) {
    // With the disc at (100, 50) and the hero at (250, 80) the goal is (250, 60): 150 along x but
    // only 10 rows, so the rows are closed over several walks.
    walkTo(X + side * (up || down ? 150 : 130), Y + dy, E_THINK);
  } else {
    walkTo(X, Y + dy, E_THINK);
  }
}

void Disc1::runAtState() {
  CurFrame = 38 + StateCount % 26;
  Attribute = 1;
  InAir = 0;
  const Realactor* t = target();
  if (t == nullptr) return;
  Flip = t->X < X ? 1 : 0;
  const int dx = t->X - X;
  // The run ends only on exactly the hero's row and within 25 pixels; until then y closes at
  // walking speed and x at three times that.
  if (std::abs(dx) <= Near && t->Y == Y) {
    CurState = E_THINK;
    MoveX = MoveY = 0;
    return;
  }
  MoveX = std::abs(dx) > Near ? stepToward(X, t->X, 3 * WalkSpeedX) : 0;
  MoveY = stepToward(Y, t->Y, WalkSpeedY);
  getHeightXY();
  if (!canMoveNotFall()) blockedRun();
}

// The order of the tests is the order of preference: turn back from a cliff on the facing side,
// then unstick, and hop only when neither applies. Probe 0 is the left one and probe 2 the right
// one.
void Disc1::blockedRun() {
  const bool left = Flip == 1;
  if (FloorProbe[left ? 0 : 2] < Z - Cliff) {
    stop();
    walkTo(left ? X + 50 : X - 50, Y, E_THINK);
  } else if (static_cast<int>(LandTick) > StateCount) {
    stop();
    CurState = E_UNSTICK;
    UnstickTry = 1;
  } else if (OldState == E_UNSTICK) {
    stop();
    InAir = 0;
    CurState = E_UNSTICK;
    OldState = E_WALK;
    ++UnstickTry;
  } else {
    hop(E_STAND, 2);
  }
}

void Disc1::walkState() {
  CurFrame = StateCount % 38;
  InAir = 0;
  // The goal was fixed when the walk began and does not follow the hero. Arrival within one pixel
  // counts, since a step may not land on it exactly.
  MoveX = X < GoalX ? CarryX : (X > GoalX ? -CarryX : 0);
  MoveY = Y < GoalY ? CarryY : (Y > GoalY ? -CarryY : 0);
  const Realactor* t = target();
  const bool arrived = std::abs(X - GoalX) <= 1 && std::abs(Y - GoalY) <= 1;
  const bool inReach = t != nullptr && std::abs(t->Y - Y) < HalfDepth && std::abs(t->X - X) < Reach;
  // Tested before the attack: on its row a hero at dx 20 makes the disc stand first, while one at
  // dx 30 is struck at once. The limit of 200 ticks ends a walk that cannot arrive.
  if (StateTime > 200 || arrived || (inReach && std::abs(t->X - X) < Near)) {
    enter(E_STAND);
    OldState = E_THINK;
    MoveX = MoveY = 0;
    ++UnstickTry;
    return;
  }
  if (inReach) {
    enter(E_ATTACK);
    MoveX = MoveY = 0;
    return;
  }
  getHeightXY();
  if (canMoveNotFall()) {
    ++StateTime;
  } else {
    blockedWalk();
  }
}

void Disc1::blockedWalk() {
  const auto anyProbe = [this](auto test) { return test(FloorProbe[0]) || test(FloorProbe[1]) || test(FloorProbe[2]); };
  // The way is refused although the disc could move there, so the obstacle is a step down and not
  // a wall.
  if (canMove()) {
    const bool movingLeft = MoveX < 0;
    const bool movingRight = MoveX > 0;
    if ((movingLeft && FloorProbe[0] < Z - Cliff) || (movingRight && FloorProbe[2] < Z - Cliff)) {
      stop();
      walkTo(movingLeft ? X + 50 : X - 50, Y, E_THINK);
    } else if (anyProbe([this](int p) { return p < Z - Drop; })) {
      // A drop on the facing side stops it to think again; a drop under another probe is hopped
      // off with only a third of the y move.
      if (FloorProbe[Flip == 1 ? 0 : 2] < Z - Drop) {
        stop();
        enter(E_THINK);
        OldState = E_ATTACKED1;
        AttackHit = 0;
        Attribute = 1;
        HittableBy1 = HittableBy2 = 1;
      } else {
        hop(E_THINK, 3);
      }
    } else {
      hop(E_THINK, 2);
    }
    return;
  }
  // No probe is more than 47 above Z, so the step up is low enough to hop onto.
  if (!anyProbe([this](int p) { return p > Z + Wall; })) {
    hop(E_THINK, 2);
    return;
  }
  // Against a high wall it slides along on CarryY. The clock keeps running, so the walk's time
  // limit still applies.
  slideAlong(*this, CarryY, SlideTest::Move, SlideY::TakeCarry);
  ++StateTime;
}

// True means that the push ended in a fall, and the caller must leave its state alone. At a cliff
// deeper than 80 the move is cancelled first, while on a smaller drop it stands and the disc may
// be pushed off.
bool Disc1::pushBlocked() {
  getHeightX();
  if (canMoveNotFall()) return false;
  const bool cliff = FloorProbe[0] < Z - Cliff || FloorProbe[1] < Z - Cliff || FloorProbe[2] < Z - Cliff;
  if (!cliff && !canMove()) {
    stop();
    return false;
  }
  if (cliff) MoveX = MoveY = 0;
  if (fallCheck()) return true;
  setCurHeight();
  return false;
}

void Disc1::flinchState(bool fromBehind) {
  // From behind there is a frame for each tick; from the front each frame lasts two ticks, 504 to
  // 517.
  CurFrame = fromBehind ? 1290 + StateTime : 504 + StateTime / 2;
  InAir = 0;
  const Realactor* t = target();
  // Hit from behind it faces the same way as the hero, otherwise the opposite way. This is settled
  // at StateTime 0, so a hero who turns later does not turn the disc.
  if (StateTime == 0 && t != nullptr) Flip = fromBehind ? t->Flip : (t->Flip == 1 ? 0 : 1);
  if (HitStop > 0) {
    --HitStop;
    return;
  }
  bool pushed = false;
  if (fromBehind) {
    MoveX = frameStepX(Set, CurFrame, Flip);
    pushed = true;
  } else if ((StateTime & 1) == 0) {
    // Every second tick takes one entry of the table, so the push is 3, 1, 1 and 1 pixels on ticks
    // 0, 2, 4 and 6.
    MoveX = backwards(*this, at(MovxEnemyATTACKED1, StateTime / 2));
    pushed = true;
  }
  if (pushed && pushBlocked()) return;
  if (StateTime > (fromBehind ? 13 : 26)) {
    enter(E_THINK);
    Attribute = 1;
    HittableBy1 = HittableBy2 = 1;
  } else {
    ++StateTime;
  }
}

void Disc1::knockState(int firstFrame, const short* xs, const short* zs, int size, int landAfter, int fallAfter,
                       char standUp) {
  Attribute = 0;
  InAir = 1;
  CurFrame = firstFrame + StateTime;
  const Realactor* t = target();
  if (StateTime == 0 && t != nullptr) Flip = t->Flip == 1 ? 0 : 1;
  if (HitStop > 0) {
    --HitStop;
    return;
  }
  // The index is clamped, so a flight longer than its table repeats the last entry.
  const int i = std::min(StateTime, size - 1);
  MoveX = backwards(*this, xs[i]);
  flyProbe(*this, zs[i]);
  // Landing counts only after landAfter, because the body still touches the ground when it starts.
  // State 52, for example, can land from tick 7, and at tick 35 it is handed to a fall with speed
  // 4.
  if (StateTime > landAfter && canStandGround()) {
    setCurHeight();
    enter(deadOr(standUp));
  } else if (StateTime > fallAfter) {
    fallToward(deadOr(standUp), 4);
  } else {
    ++StateTime;
  }
}

void Disc1::thrownState(int firstFrame, const short* xs, const short* zs, int size, bool forward, int landAfter,
                        int fallAfter, char standUp, int lateFallSpeed) {
  Attribute = 0;
  InAir = 1;
  CurFrame = firstFrame + StateTime;
  const int i = std::min(StateTime, size - 1);
  // The facing is not changed here, so `forward` alone decides whether the body flies the way it
  // faces or away from it.
  MoveX = forward ? -backwards(*this, xs[i]) : backwards(*this, xs[i]);
  flyProbe(*this, zs[i]);
  scanThrowAttacked();
  if (StateTime > landAfter && canStandGround()) {
    setCurHeight();
    // A dead body starts dying where it lands; a living one reaches its stand-up by way of a short
    // fall.
    if (HP <= 0) {
      enter(E_DEAD);
    } else {
      fallToward(standUp, 4);
    }
  } else if (StateTime > fallAfter) {
    fallToward(deadOr(standUp), lateFallSpeed);
  } else {
    ++StateTime;
  }
}

void Disc1::blownState() {
  Attribute = 0;
  InAir = 1;
  CurFrame = 1200 + StateTime;
  // The clock below runs on during this hit stop, unlike in knockState, so the stop uses up part
  // of the flight.
  if (HitStop > 0) {
    --HitStop;
  } else {
    MoveX = backwards(*this, at(MovxEnemyATTACKED9, StateTime));
    flyProbe(*this, at(MovyEnemyATTACKED9, StateTime));
  }
  if (StateTime > 9 && canStandGround()) {
    setCurHeight();
    enter(deadOr(E_BLOWNSTANDUP));
    return;
  }
  if (++StateTime > 15) fallToward(deadOr(E_BLOWNSTANDUP), 4);
}

void Disc1::launchedState() {
  // The launch runs at half speed: it acts on odd ticks only.
  if ((StateCount & 1) == 0) return;
  CurFrame = 1314 + StateTime;
  InAir = 1;
  if (HitStop > 0) {
    --HitStop;
  } else {
    flyByFrame(*this, Set, CurFrame);
  }
  if (StateTime > 12 && canStandGround()) {
    setCurHeight();
    enter(deadOr(E_THROWNUPSTANDUP));
    return;
  }
  // StateTime moves only on the ticks that act, so these 24 steps take about 48 ticks.
  if (++StateTime > 23) fallToward(deadOr(E_THROWNUPSTANDUP), 4);
}

void Disc1::catchHitState() {
  CurFrame = at(ActEnemyATTACKED7, StateTime);
  Attribute = 0;
  InAir = 0;
  if (StateTime == 0) playSoundStereo(4, X, Y, 0);
  Realactor* holder = target();
  // A disc that this hit has killed leaves the hold early, at tick 9, and puts the hero back into
  // state 1.
  if (StateTime == 9 && HP <= 0) {
    enter(E_ATTACKED3LV1);
    if (holder != nullptr) holder->CurState = 1;
  } else if (StateTime > 30) {
    if (HP <= 0) {
      enter(E_ATTACKED3LV1);
      CarryX = MoveX;
      CarryY = MoveY;
      MoveX = MoveY = 0;
      if (holder != nullptr) holder->NextState = 1;
    } else {
      // enter restarts the clock, so every hit that it survives in the hold gives the hero a full
      // new holding time.
      enter(E_CATCHED);
      Attribute = 1;
      HittableBy1 = HittableBy2 = 1;
    }
  } else {
    ++StateTime;
  }
}

void Disc1::steppedState() {
  CurFrame = 750 + StateTime;
  InAir = 0;
  if (StateTime == 0) playSoundStereo(4, X, Y, 0);
  // Falls by the second fall state, so that OldState shows afterwards which kind it was. The line
  // below relies on the probes taken in this call.
  if (fallCheck(E_FALL2)) return;
  FloorHeight = FloorProbe[1];
  if (StateTime > 69) {
    enter(E_THINK);
    Attribute = 1;
    HittableBy1 = HittableBy2 = 1;
  } else {
    ++StateTime;
  }
}

void Disc1::caughtState() {
  CurFrame = 300;
  Attribute = 0;
  Realactor* holder = target();
  if (holder != nullptr) {
    Flip = holder->Flip == 1 ? 0 : 1;
    // Pulled in one tick to 20 pixels in front of the holder: with the hero at x 100 facing right,
    // the disc goes to 120 and faces left. If that place is blocked it stays where it is.
    MoveX = ((Flip == 1 ? holder->X + 20 : holder->X - 20) - X) * 256;
    MoveY = (holder->Y - Y) * 256;
    getHeightXY();
    if (!canMove()) MoveX = MoveY = 0;
  }
  // After 200 ticks a living disc breaks free and thinks; one without HP is knocked away and
  // orders its holder into state 1.
  if (StateTime <= 200) {
    ++StateTime;
  } else if (HP <= 0) {
    enter(E_ATTACKED3LV1);
    if (holder != nullptr) holder->NextState = 1;
  } else {
    enter(E_THINK);
    Attribute = 1;
    HittableBy1 = HittableBy2 = 1;
  }
}

char Disc1::deadState() {
  Attribute = 0;
  CurFrame = 123 + StateTime;
  // The body plays frames 123 to 188 before it is removed, and the result goes up through
  // runState.
  if (StateTime > 65) return dieWithDrop(*this);
  ++StateTime;
  return 1;
}

void Disc1::standUpState(const short* table, int size, int firstFrame, int last, bool forward, bool loose) {
  CurFrame = firstFrame + StateTime;
  InAir = 0;
  Attribute = 0;
  // Without a table the step comes from the frame itself, so the size is not used.
  if (table == nullptr) {
    MoveX = frameStepX(Set, CurFrame, Flip);
  } else {
    const int v = table[std::min(StateTime, size - 1)];
    MoveX = forward ? -backwards(*this, v) : backwards(*this, v);
  }
  if (MoveX != 0) {
    getHeightX();
    // A step into a wall or over a ledge is dropped, so getting up can never start a fall.
    if (!canMove() || canFall()) {
      MoveX = 0;
    } else {
      setCurHeight();
    }
  }
  if (StateTime > last) {
    if (!loose) {
      recover(true);
      return;
    }
    // The loose kind waits past its last tick until there is ground under it, and then recovers
    // without looking at the hero's row.
    getHeight();
    if (canStandGround()) {
      recover(false);
      return;
    }
  }
  ++StateTime;
}

// The power argument is ignored and the damage is fixed at 2, so changing the value in attackState
// has no effect.
char Disc1::scanAttack(char /*power*/, char kind) {
  BlowSpec spec;
  spec.set = Set;
  spec.partFromEnd = 1;
  spec.lead = 12;
  spec.heightSlack = 11;
  spec.damage = 2;
  spec.kind = kind;
  return scanBlow(*this, target(), spec);
}

void Disc1::scanThrowAttacked() { scanThrown(*this); }

char Disc1::setAttacked(char damage, char fromFacing, char kind) {
  HitTable table{2, 4};
  table.knockStop = 10;
  // Both values go through unsigned char, so anything above 127 stays positive in the table.
  return applyHitTable(*this, table, static_cast<unsigned char>(damage), fromFacing, static_cast<unsigned char>(kind));
}

void Disc1::show() {
  showHeightShadow(*this, SoldierShadow);
  showShakingBody(*this, Set);
}

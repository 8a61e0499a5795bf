/*
 * Runs small enemies that stand, wait, leap, spark and walk, with one state machine for two kinds.
 * A ChipRule and a few virtual methods supply the differences in axis, step and belt. process
 * first runs the current state, then takes orders left in NextState, tests for a touch, and only
 * then adds the step and the belt's push to the fixed-point position. A state therefore only
 * proposes MoveX and MoveY, which are cleared at the end of the tick. A result of 0 from a state
 * or from process means the chip is to be removed.
 */
#include "enemies/chips/chips.h"

#include <algorithm>
#include <array>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_end.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/slot_link.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/player.h"
#include "objects/machines/conveyor.h"
#include "world/stage_state.h"

namespace {

constexpr char E_STAND = 1, E_STAND2 = 3, E_STAND3 = 4, E_LEAP = 6, E_WANDER = 7, E_WANDERWALK = 8, E_WAIT = 10,
               E_WAIT2 = 11, E_THINK = 30, E_WALK = 32, E_FALL = 33, E_INERT = 35, E_THUNDERED = 75;

// Steps in whole units for each tick of the leap, positive toward the target; leap scales them by
// 256. The 41 entries cover StateTime 0 to 40, the last tick a leap can reach.
constexpr std::array<short, 41> MovxEnemyJUMP1 = {0, 0, 0, -1, -1, 0, 5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2,
                                                  2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Entries not listed are 0, so from tick 28 on the leap no longer changes Z.
constexpr std::array<short, 41> MovyEnemyJUMP1 = {0, 0,  0,  0,  0,  0,  8, 7, 4, 3,  2,  2,  1, 0,
                                                  0, -1, -2, -5, -6, -7, -6, 3, 3, 1, 0, -2, -3, -2};
constexpr ShadowOffsets ChipShadow = {{14, 13, 12, 11, 10, 9}, {10, 9, 8, 7, 6, 5}};
constexpr int DeathTick = 70, SparkTicks = 156;

// ChipBase keeps a reference to its rule, so these must outlive every chip.
constexpr ChipRule Chip1Rule = {false, 350, 100, 25, false};
constexpr ChipRule Chip2Rule = {true, 200, 40, 8, true};

// A remainder that stays in 0 .. n - 1 when a walk has counted the counter below 0.
int cycle(int count, int n) { return (count % n + n) % n; }

// A leap, a fall, the spark and the inert state are not listed and run on during a pause.
bool pausable(char s) {
  return s == E_STAND || s == E_STAND2 || s == E_STAND3 || s == E_WANDER || s == E_WANDERWALK || s == E_WAIT ||
         s == E_WAIT2 || s == E_THINK || s == E_WALK;
}

}  // namespace

ChipBase::ChipBase(int x, int y, int range, int height, char state, int slot, const ChipRule& rule) : rule_(rule) {
  X = x;
  Y = y;
  // The true position is in 256ths; process derives X and Y from it, so slow steps add up instead
  // of being lost.
  FixedX = x * 256;
  FixedY = y * 256;
  // The patrol band lies around the start on one axis only: for Chip2 at y 200 with range 60 it is
  // 140 to 260.
  const int centre = rule.patrolsOnY ? y : x;
  PatrolMin = centre - range;
  PatrolMax = centre + range;
  SpawnHeight = Z = height;
  linkSlot(*this, slot, nullptr);
  Gems = 8;
  HP = 50;
  Attribute = 0;
  BodyHeight = 5;
  HalfWidth = 9;
  HalfDepth = 8;
  FootHalfWidth = 7;
  Partner = CPUIsLive ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR;
  HittableBy1 = HittableBy2 = 1;
  CurFrame = 470;
  CurState = state;
}

Chip1::Chip1(int x, int y, int range, int height, char state, int, int, int slot)
    : ChipBase(x, y, range, height, state, slot, Chip1Rule) {
  FloorHeight = height;
  // The position goes into the count, so neighbours do not act alike: at x 100, y 50 the count is
  // 299850 and think picks 0, while at x 101 it picks 4. The large start also leaves room for
  // walks that count down.
  StateCount = 300000 - x - y;
}

Chip2::Chip2(int x, int y, int range, int height, char state, int, int, int slot)
    : ChipBase(x, y, range, height, state, slot, Chip2Rule) {
  ShadowFloor = height;
  StateCount = 300000;
}

char ChipBase::setThunderAttacked(char damage) {
  // Halved as an unsigned value and rounded down: 9 gives 4, and 200 gives 100 even where char is
  // signed.
  const char half = static_cast<char>(static_cast<unsigned char>(damage) / 2);
  NextState = E_THUNDERED;
  Attribute = 0;
  HP -= static_cast<unsigned char>(half);
  return half;
}

char ChipBase::process() {
  if (state() == 0) return 0;
  // Orders are taken after the state has run, so a new state does its first work on the next tick.
  pending();
  // The mask lets the touch through on counts 2, 3 and 6 to 15 of every 16. E_STAND2 is left out
  // because a jolt puts the chip there, which keeps it from jolting again on each tick of contact.
  if ((StateCount & 10) != 0 && CurState != E_STAND2 && CurState != E_FALL) scanAttack();
  FixedX += MoveX;
  FixedY += MoveY;
  if (PauseFlag == 0 && pushed()) push();
  MoveX = MoveY = 0;
  // Keeps y at least 10 above the lower edge of the map; 20 rows give a limit of 310.
  FixedY = std::min(FixedY, (MapYSize * 16 - 10) * 256);
  if (rule_.viewTestAlways && outsideView()) return 0;  // still the position before this tick's motion
  X = FixedX >> 8;
  Y = FixedY >> 8;
  return Z < SpawnHeight - 300 ? 0 : 1;
}

char ChipBase::state() {
  if (PauseFlag == 1 && pausable(CurState)) return 1;
  switch (CurState) {
    case E_STAND: stand(60, 53, E_STAND); break;
    case E_STAND2: stand(120, 103, E_STAND2); break;
    case E_STAND3: stand(230, 72, E_STAND3); break;
    case E_LEAP: return leap();
    case E_WANDER: wander(); break;
    case E_WANDERWALK: return wanderWalk();
    case E_WAIT: waitForHero(470, E_WAIT); break;
    case E_WAIT2: waitForHero(475, E_WAIT2); break;
    case E_THINK: think(); break;
    case E_WALK: walk(); break;
    case E_FALL: return fallState();
    case E_INERT:
      CurFrame = 550;
      InAir = 0;
      // The state has no clock to end it; when the floor drops away, the chip falls and lands in
      // E_STAND.
      if (!fallCheck(E_STAND)) {
        setCurHeight();
        StateCount += 1;
      }
      break;
    case E_THUNDERED: return thunderState();
    default: break;
  }
  return 1;
}

// Bombs and mines write 76 (and 77); the thunder 75; anything else knocks the target down.
void ChipBase::pending() {
  if (NextState == 0) return;
  if (NextState == 76 || NextState == 77) {
    CurState = E_THUNDERED;
    StateTime = 0;
    // Only this branch takes HP, since setThunderAttacked has already subtracted its damage.
    HP -= 5;
  } else if (NextState == E_THUNDERED) {
    CurState = E_THUNDERED;
    StateTime = 0;
  } else {
    CurState = E_STAND;
    if (Realactor* t = heroTarget(Partner)) t->NextState = 13;
  }
  NextState = 0;
}

void ChipBase::push() {
  // The belt is looked up 3 above the position first, and 6 below only when nothing is found
  // there.
  unsigned char a = static_cast<unsigned char>(getAttrConvey(FixedX >> 8, (FixedY >> 8) - 3));
  if (a == 0) a = static_cast<unsigned char>(getAttrConvey(FixedX >> 8, (FixedY >> 8) + 6));
  if (a == 0) return;
  // The high four bits give the speed and the low four the direction: 0x21 makes 32 * 4 = 128
  // toward larger x, half a unit a tick. Bit 2 is smaller x, 4 larger y and 8 smaller y.
  const int speed = (a & 0xF0) * 4;
  MoveX = ((a & 1) - (a & 2) / 2) * speed;
  MoveY = ((a & 4) / 4 - (a & 8) / 8) * speed;
  FixedX += MoveX;
  FixedY += MoveY;
}

bool ChipBase::outsideView() const {
  // The same row that show draws at, so a raised chip is judged by where it appears.
  const int row = Y - Z + BaseHeight;
  return X < ViewX - 80 || X > ViewX + 400 || row < ViewY - 70 || row > ViewY + 300;
}

// True means the fall has begun and the caller must return. The argument goes into OldState, which
// fallState resumes after landing.
bool ChipBase::fallCheck(char from) {
  getHeight();
  if (!canFall()) return false;
  CurState = E_FALL;
  OldState = from;
  FallSpeed = 0;
  InAir = 1;
  return true;
}

void ChipBase::stand(int frame, int last, char from) {
  InAir = 0;
  CurFrame = frame + StateTime;
  if (fallCheck(from)) return;
  setCurHeight();
  // With last 53 the state counts through ticks 0 to 53 and leaves on tick 54. StateCount has then
  // risen by 54, which moves the next pick of think from 0 to 4.
  if (StateTime > last) {
    CurState = E_THINK;
  } else {
    StateTime += 1;
    StateCount += 1;
  }
}

char ChipBase::leap() {
  CurFrame = 480 + StateTime;
  const Realactor* t = heroTarget(Partner);
  const int dx = at(MovxEnemyJUMP1, StateTime) * 256;
  // The side is judged anew on each tick, so the leap turns if the target passes beneath. Without
  // a target it goes toward smaller x.
  MoveX = t != nullptr && X < t->X ? dx : -dx;
  Z += at(MovyEnemyJUMP1, StateTime);
  getHeightXY();
  if (!canMoveinAir()) {
    MoveX = MoveY = 0;
    getHeight();
  }
  FloorHeight = FloorProbe[1];
  const bool lands = StateTime > 13 && canStandGround();
  if (lands || StateTime > 39) {
    // A leap that runs out in the air keeps its Z, and thunderState then checks for a fall.
    if (lands) setCurHeight();
    CurState = E_THUNDERED;  // the spark after the leap
    OldState = E_LEAP;
    StateTime = 0;
    InAir = 0;
  } else {
    StateTime += 1;
  }
  return 1;
}

void ChipBase::waitForHero(int frame, char from) {
  InAir = 0;
  CurFrame = frame + StateTime % 4;
  if (fallCheck(from)) return;
  setCurHeight();
  for (int n = 1; n <= 2; ++n) {
    Player* hero = liveHero(n);
    // The row must match exactly, and hero 1 is taken when both stand on it.
    if (hero == nullptr || hero->Y != Y) continue;
    CurState = E_LEAP;
    StateTime = 0;
    InAir = 1;
    Partner = hero;
    return;
  }
  StateTime += 1;
}

// Only chooses the goal of the next leg; the walking starts on the next tick in wanderWalk.
void ChipBase::wander() {
  InAir = 0;
  CurFrame = walkFrame();
  const Realactor* t = heroTarget(Partner);
  // Toward the target on even legs, away from it on odd ones.
  const bool targetBelow = t != nullptr && axisOf(*t) < axis();
  // With Chip1 at x 500 and the target at 300, an even leg aims for 150 and an odd one for 850.
  // The patrol band does not limit these goals.
  const bool down = (LegCount % 2 == 0) == targetBelow;
  const int goal = axis() + (down ? -rule_.wanderLeg : rule_.wanderLeg);
  GoalX = rule_.patrolsOnY ? X : goal;
  GoalY = rule_.patrolsOnY ? goal : Y;
  CurState = E_WANDERWALK;
  OldState = E_WANDER;
  StateCount += 1;
}

char ChipBase::wanderWalk() {
  InAir = 0;
  // Must come before the probe, because it sets the step that getHeightXY tests.
  if (walkStep()) {
    CurState = E_WANDER;
    OldState = E_WANDERWALK;
    LegCount += 1;
    StateCount += 1;
    return 1;
  }
  getHeightXY();
  if (!canMove()) {
    MoveX = MoveY = 0;
    getHeight();
    setCurHeight();
    CurState = E_WANDER;
    // A blocked leg counts as finished, so the next one turns the other way.
    LegCount += 1;
  } else if (canFall()) {
    CurState = E_FALL;
    OldState = E_WANDER;
    FallSpeed = 0;
    InAir = 1;
  } else {
    setCurHeight();
    if (!rule_.viewTestAlways && outsideView()) return 0;
  }
  return 1;
}

void ChipBase::startWalk(int goalX, int goalY) {
  CurState = E_WALK;
  OldState = E_THINK;
  MoveX = MoveY = 0;
  GoalX = goalX;
  GoalY = goalY;
}

void ChipBase::think() {
  InAir = 0;
  CurFrame = walkFrame();
  // Picks 0 to 2 stand in one of three ways, 3 and 4 try a walk.
  const int pick = cycle(StateCount, 5);
  if (pick <= 2) {
    CurState = pick == 0 ? E_STAND : pick == 1 ? E_STAND2 : E_STAND3;
    StateTime = 0;
    return;
  }
  // Raised before the early returns below, so a chip with no target or with one inside the band
  // gets another pick on the next tick.
  StateCount += 1;
  const Realactor* t = heroTarget(Partner);
  if (t == nullptr) return;
  const int here = axis(), there = axisOf(*t);
  const bool before = there < here - rule_.thinkBand, after = there > here + rule_.thinkBand;
  if (!before && !after) return;
  int goal;
  if (!rule_.patrolsOnY || LegCount % 2 == 0) {
    // The goal stops at the patrol band: Chip1 at 300 with a target at 500 and PatrolMax 360 walks
    // to 360, not 400.
    goal = before ? std::max(here - rule_.thinkStep, PatrolMin) : std::min(here + rule_.thinkStep, PatrolMax);
  } else {
    // Odd legs of the diagonal walker step 50 away from the target, still on the patrol band.
    goal = std::clamp(before ? here + 50 : here - 50, PatrolMin, PatrolMax);
  }
  if (rule_.patrolsOnY) {
    startWalk(X, goal);
  } else {
    startWalk(goal, Y);
  }
}

void ChipBase::walk() {
  InAir = 0;
  if (walkStep()) {
    CurState = E_STAND;
    OldState = E_WALK;
    StateCount += 1;
    return;
  }
  getHeightXY();
  // Chip1 treats a drop as an obstacle and stays on its floor, while Chip2 is stopped only by what
  // it cannot enter and may fall.
  const bool blocked = rule_.patrolsOnY ? !canMove() : !canMoveNotFall();
  if (blocked) {
    MoveX = MoveY = 0;
    getHeight();
    setCurHeight();
    CurState = E_THINK;
    // Turns the parity of LegCount, so Chip2 steps the other way on its next walk.
    LegCount += 1;
  } else if (rule_.patrolsOnY && canFall()) {
    CurState = E_FALL;
    OldState = E_STAND;
    FallSpeed = 0;
    InAir = 1;
  } else if (rule_.patrolsOnY) {
    setCurHeight();
  }
}

char ChipBase::fallState() {
  if (!fallWithDrift(*this, FallSpeed)) return outsideView() ? 0 : 1;
  setCurHeight();
  StateTime = 0;
  HittableBy1 = HittableBy2 = 1;
  // Landing resumes the state given when the fall began, with its clock at 0.
  CurState = OldState;
  OldState = E_FALL;
  StateCount += 1;
  return 1;
}

char ChipBase::thunderState() {
  InAir = 0;
  CurFrame = 310 + StateTime;
  // A chip without HP dies partway through the spark, on tick 70 exactly; a fall before that
  // restarts the spark and with it this count.
  if (StateTime == DeathTick && HP <= 0) {
    // The chips keep their slot as it was written at construction.
    DeathRule rule;
    rule.reportSlot = false;
    return dieWithDrop(*this, rule);
  }
  if (fallCheck(E_THUNDERED)) return 1;
  setCurHeight();
  StateTime += 1;
  // The spark lasts 157 ticks. It leads to wandering only straight after a leap; a fall in between
  // overwrites OldState, and the chip goes to E_THINK.
  if (StateTime > SparkTicks) CurState = OldState == E_LEAP ? E_WANDER : E_THINK;
  return 1;
}

char ChipBase::scanAttack() {
  for (int n = 1; n <= 2; ++n) {
    Player* h = liveHero(n);
    if (h == nullptr || (h->Attribute & 1) == 0) continue;
    const bool inDepth = Y - HalfDepth < h->Y && h->Y < Y + HalfDepth;
    const bool inHeight = Y - Z - BodyHeight < h->Y - h->Z && h->Y - h->BodyHeight - h->Z < Y - Z;
    const bool inWidth = X + HalfWidth > h->X - h->HalfWidth && X - HalfWidth < h->X + h->HalfWidth;
    if (!inDepth || !inHeight || !inWidth) continue;
    // The jolt is about to take the hero out of state 41 or 38, so his Partner is given its order
    // first.
    if ((h->CurState == 41 || h->CurState == 38) && h->Partner != nullptr) {
      h->Partner->NextState = 30;
      h->Partner->Attribute = 1;
    }
    if (h->InAir) {
      h->CurState = 15;
      h->StateTime = 17;
      h->HP -= 6;
      playSoundStereo(47, X, Y, 0);
    } else {
      // An overlap of 2 or less counts as an edge touch. With half widths 9 and 10 and the chip at
      // x 100, a hero at 117 gets 68, while one at 116 gets 69 or 70 by his y.
      const bool edge = X + HalfWidth - 2 <= h->X - h->HalfWidth || X - HalfWidth + 2 >= h->X + h->HalfWidth;
      h->CurState = edge ? 68 : h->Y < Y ? 69 : 70;
      h->StateTime = 0;
      h->HP -= 3;
    }
    h->EnergyLossFlag = 1;
    CurState = E_STAND2;
    StateTime = 0;
    // Returns at the first hero touched, so one scan jolts at most one.
    return 1;
  }
  return 0;
}

void ChipBase::show() {
  showHeightShadow(*this, ChipShadow, shadowFloor());
  showEnemyFrame(EnemyFrameSet::Set3, 0, X, Y - Z + BaseHeight, CurFrame);
}

bool Chip1::walkStep() {
  // Compares whole units, and a step of 128 is half of one, so the walk's own steps cannot jump
  // over the goal.
  if (X == GoalX) return true;
  CurFrame = cycle(StateCount, 52);
  // The cycle runs backwards toward larger x.
  if (X < GoalX) {
    MoveX = 128;
    StateCount -= 1;
  } else {
    MoveX = -128;
    StateCount += 1;
  }
  return false;
}

// Walking toward larger x counts down, so the count may become negative; cycle then still gives a
// valid frame, as -3 becomes 49.
int Chip1::walkFrame() const { return cycle(StateCount, 52); }

bool Chip2::walkStep() {
  if (Y == GoalY) return true;
  CurFrame = walkFrame();
  const int step = Y < GoalY ? 64 : -64;
  // Both axes move by the same signed quarter unit, so larger y always goes with larger x. Only y
  // decides the arrival: 40 units take 160 ticks.
  MoveX = MoveY = step;
  StateCount += step > 0 ? 1 : -1;
  return false;
}

// Frames 530 to 543, each twice.
int Chip2::walkFrame() const { return 530 + cycle(StateCount, 28) / 2; }

bool Chip2::pushed() const { return ConveyerFlag != 0; }

// Any kind other than 1 and 2 gives nullptr, which the caller has to expect.
Realactor* makeConveyerChip(int kind, int x, int y, int range, int height, int state, int spare1, int spare2,
                            int slot) {
  const char s = static_cast<char>(state);
  if (kind == 1) return new Chip1(x, y, range, height, s, spare1, spare2, slot);
  if (kind == 2) return new Chip2(x, y, range, height, s, spare1, spare2, slot);
  return nullptr;
}

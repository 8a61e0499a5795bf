/*
 * Moves the four colours of diode through one shared state machine and a rule table indexed by
 * colour. runTick() first takes over NextState, then runs drop-in, burst, thunder and turn itself
 * and leaves the other states to the colour's freeState(). States change through enter(), which
 * restarts ActCount, while StateCount runs on and feeds the chance tests. A state only sets
 * MoveX/MoveY; the tail of runTick() applies them, so a state's own tests see the position before
 * the step.
 */
#include "enemies/drifters/diod.h"

#include <array>

#include "enemies/drifters/heading_ring.h"
#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/slot_link.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"

namespace {

constexpr char E_WAIT = 1, E_TURN = 2, E_DROPIN = 3, E_DASH = 6, E_DRIFT = 30, E_STEPPED = 73, E_THUNDERED = 75,
               E_BOMBED = 76;
constexpr int BurstTicks = 33;  // the last ActCount that still counts; the burst ends on the tick after

// What sets the colours apart.
struct DiodRule {
  int waitTicks;     // ActCount that the wait counts up to before it aims; -1 aims on the first tick
  int deadBand;      // depth band within which the aim stays level
  int dashX, dashY;  // 8.8 dash speeds
  int reach;         // x reach of the dash, re-aim and turn-aside chances
  int chanceMask;    // the chance on the last drift frame: (X + StateCount) & mask non-zero
  int stunTicks;     // the stun lasts while ActCount is at most this
  char afterStun;
  char blockedLater;  // a drift blocked after its first tick goes here
  // When false, passing the locked point does not end the dash; only a blocked step or a touch
  // does.
  bool stopsPastDash;
};
// Blue and grey have no dash state, hence their zero speeds.
constexpr std::array<DiodRule, 4> DiodRules = {{
    {60, 12, 320, 128, 100, 1, 110, E_DRIFT, E_WAIT, true},
    {80, 12, 500, 160, 120, 3, 100, E_DRIFT, E_WAIT, false},
    {-1, 10, 0, 0, 100, 3, 100, E_WAIT, E_WAIT, false},
    {-1, 20, 0, 0, 100, 0, 90, E_WAIT, E_TURN, false},
}};
// 43 % 22 is 21, the last frame of the second drift cycle.
constexpr int GreyAsideTick = 43;

// The mask keeps the index inside the four rows.
const DiodRule& ruleOf(char colour) { return DiodRules[static_cast<std::size_t>(colour) & 3]; }

// Each colour's group of frames starts at 60 x colour; the drop-in frames follow the groups.
int idleFrame(char colour) { return 60 * colour; }
// For colour 1 the groups are idle 60 to 65, drift 67 to 88, dash 90 to 100 and burst 102 to 118.
int driftFrame(char colour) { return 60 * colour + 7; }
int dashFrame(char colour) { return 60 * colour + 30; }
int burstFrame(char colour) { return 60 * colour + 42; }
int dropInFrame(char colour) { return 240 + 23 * colour; }
constexpr int DriftCycle = 22;

}  // namespace

Diod::Diod(int x, int y, int height, int slot, char colour) : Colour(colour) {
  X = x;
  Y = y;
  linkSlot(*this, slot, slot > 0 ? nullptr : new ControlDiod(x, y, height, 0, colour, 0));
  HP = 0;
  Partner = CPUIsLive ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR;
  FixedX = x * 256;
  FixedY = y * 256;
  WalkSpeedX = DiodAccel[0].x;
  WalkSpeedY = DiodAccel[0].y;
  FloorHeight = getZHeight(x, y);
  if (height != 0) {
    CurState = E_DROPIN;
    HomeState = E_DROPIN;
    // Height 30 over floor 10 starts at 30; over floor 40 it starts at 50, so there is always some
    // way to come down.
    Z = FloorHeight >= height ? FloorHeight + 10 : height;
  } else {
    CurState = E_WAIT;
    HomeState = E_WAIT;
    Z = FloorHeight;
  }
  Attribute = 1;
  HalfWidth = 8;
  BodyHeight = 19;
  HalfDepth = 4;
  InAir = 1;
}

// The result can be null, so each caller tests it or relies on a test made in the same tick.
Realactor* Diod::target() const { return heroTarget(Partner); }

bool Diod::targetInX(int reach) const {
  const Realactor* t = target();
  return t != nullptr && X - reach < t->X && t->X < X + reach;
}

bool Diod::targetInReach(int reach) const {
  const Realactor* t = target();
  return t != nullptr && t->Z == Z && targetInX(reach);
}

// Re-entering the current state also restarts its count.
void Diod::enter(char state) {
  CurState = state;
  ActCount = 0;
}

char Diod::runTick() {
  // Others write the pending state during the tick; it takes over at the start of the next.
  if (NextState != 0) {
    // enter() gives the new state a count of 0, which the burst needs to play its sound. Without
    // the clearing below, the state would restart on each tick.
    enter(NextState);
    NextState = 0;
  }
  switch (CurState) {
    case E_DROPIN: dropInState(); break;
    case E_STEPPED:
      if (!burstState()) return 0;
      break;
    case E_THUNDERED: thunderState(); break;
    // A bombed diode spends this tick on the change and starts its burst on the next.
    case E_BOMBED: enter(E_STEPPED); break;
    case E_TURN:
      // Turning and the free states hold during a pause; drop-in, burst and thunder go on, and so
      // does StateCount.
      if (PauseFlag == 0) turnState();
      break;
    default:
      if (PauseFlag == 0) freeState();
      break;
  }
  FixedX += MoveX;
  FixedY += MoveY;
  X = FixedX >> 8;
  Y = FixedY >> 8;
  MoveX = MoveY = 0;
  StateCount += 1;
  FloorHeight = getZHeight(X, Y);
  return 1;
}

void Diod::aim() {
  Realactor* t = aimTarget(X, heroTarget(Partner) == Partner ? Partner : nullptr);
  if (t == nullptr) return;  // no hero object at all: keep waiting
  Partner = t;
  // With red's band of 12, a diode at y 100 aims level at heroes from y 88 to 112.
  const Aim a = aimHeading(X, Y, *t, ruleOf(Colour).deadBand);
  Heading = a.heading;
  Flip = a.flip;
  WalkSpeedX = DiodAccel[static_cast<std::size_t>(Heading)].x;
  WalkSpeedY = DiodAccel[static_cast<std::size_t>(Heading)].y;
  enter(E_DRIFT);
}

bool Diod::stepLevel() {
  MoveX = WalkSpeedX;
  MoveY = WalkSpeedY;
  // The move must be withdrawn on failure, or the tail of runTick() would still carry the diode
  // onto the other floor.
  if (levelStep(*this, {MoveX, MoveY})) return true;
  MoveX = MoveY = 0;
  return false;
}

void Diod::waitState() {
  InAir = 1;
  const DiodRule& rule = ruleOf(Colour);
  if (rule.waitTicks < 0) {
    aim();
    return;
  }
  CurFrame = idleFrame(Colour) + (ActCount / 2) % 6;
  if (scanAttack()) {
    enter(E_STEPPED);
  } else if (ActCount <= rule.waitTicks) {
    // Red counts 0 to 60 and aims on the tick that finds 61. If no hero is there, the count stays
    // and it tries again on each tick.
    ActCount += 1;
  } else {
    aim();
  }
}

void Diod::turnState() {
  CurFrame = idleFrame(Colour);
  const int h = levelTurn(*this, DiodAccel, Heading);
  if (h < 0) {
    enter(E_STEPPED);  // boxed in
  } else {
    Heading = h;
    WalkSpeedX = DiodAccel[static_cast<std::size_t>(h)].x;
    WalkSpeedY = DiodAccel[static_cast<std::size_t>(h)].y;
    Flip = WalkSpeedX <= 0 ? 1 : 0;
    enter(E_DRIFT);
  }
  MoveX = MoveY = 0;
}

void Diod::dropInState() {
  CurFrame = dropInFrame(Colour) + (ActCount / 4) % DriftCycle;
  // One pixel down on every fourth tick: from Z 20 to a floor at 10 takes 37 ticks. Heroes are not
  // tested for a touch on the way.
  if (ActCount % 4 == 0) Z -= 1;
  const int floor = getZHeight(X, Y);
  if (floor < Z) {
    ActCount += 1;
  } else {
    enter(E_WAIT);
    HomeState = E_WAIT;
    Z = floor;
  }
}

bool Diod::burstState() {
  Attribute = 0;
  // The 17 frames last two ticks each, which covers counts 0 to 33 exactly once.
  CurFrame = burstFrame(Colour) + (ActCount / 2) % 17;
  if (ActCount == 0) playSoundStereo(48, X, Y, 0);
  if (ActCount < BurstTicks) {
    ActCount += 1;
    return true;
  }
  // A burst is a loss, never a defeat.
  endSlot(*this, SlotEnd::Lost);
  return false;
}

void Diod::thunderState() {
  Attribute = 1;
  if (HomeState == E_DROPIN) {
    // Still coming down: the descent goes on without a stun.
    CurState = E_DROPIN;
    dropInState();
    return;
  }
  const DiodRule& rule = ruleOf(Colour);
  CurFrame = idleFrame(Colour) + (ActCount / 2) % 6;
  InAir = 1;
  // No touch test runs during the stun, so a hero can pass through without setting off the burst.
  if (ActCount <= rule.stunTicks) {
    ActCount += 1;
  } else {
    enter(rule.afterStun);
  }
}

char Diod::scanAttack() {
  char touched = 0;
  // Both heroes are tested before returning, so one burst can hurt two. In height the box is half
  // open: with BodyHeight 19 a hero 18 above Z is touched, one 19 above is not.
  for (int n = 1; n <= 2; ++n) {
    Player* hero = liveHero(n);
    if (hero == nullptr || hero->CurState == 8 || (hero->Attribute & 1) == 0) continue;
    const bool inDepth = Y - HalfDepth - hero->HalfDepth < hero->Y && hero->Y < Y + HalfDepth + hero->HalfDepth;
    const bool inWidth = X - HalfWidth - hero->HalfWidth < hero->X && hero->X < X + HalfWidth + hero->HalfWidth;
    const bool inHeight = Z <= hero->Z && hero->Z < Z + BodyHeight;
    if (!inDepth || !inWidth || !inHeight) continue;
    hero->setAttacked(10, hero->X < X ? 1 : 0, 0);
    touched = 1;
  }
  return touched;
}

void Diod::show() {
  showFixedShadow(*this, 257, 11, 9);
  showEnemyFrame(EnemyFrameSet::Set7, Flip, X, Y + BaseHeight - Z, CurFrame);
}

void DashingDiod::freeState() {
  switch (CurState) {
    case E_WAIT: waitState(); break;
    case E_DRIFT: driftState(); break;
    case E_DASH: dashState(); break;
    default: break;
  }
}

// The order matters: a touch wins over a blocked step, and the chance is drawn only after a good
// step. On true ActCount is not advanced, so the caller has to enter another state.
bool Diod::driftTick() {
  const DiodRule& rule = ruleOf(Colour);
  CurFrame = driftFrame(Colour) + ActCount % DriftCycle;
  if (scanAttack()) {
    enter(E_STEPPED);
    return false;
  }
  if (!stepLevel()) {
    // Blocked on the very first tick, the heading itself is useless and another is sought; later
    // the colour's rule decides.
    enter(ActCount == 0 ? E_TURN : rule.blockedLater);
    return false;
  }
  // The last frame comes at ActCount 21, 43, 65. With mask 3, X 101 and StateCount 7 give 108, and
  // 108 & 3 is 0: no chance this time.
  if (CurFrame == driftFrame(Colour) + DriftCycle - 1 && ((X + StateCount) & rule.chanceMask) != 0 &&
      targetInReach(rule.reach)) {
    return true;
  }
  ActCount += 1;
  return false;
}

void DashingDiod::driftState() {
  if (!driftTick()) return;
  const DiodRule& rule = ruleOf(Colour);
  // Not null here, because driftTick() returned true only after targetInReach() had found a
  // target.
  const Realactor* t = target();
  DashX = t->X;
  DashY = t->Y;
  Flip = t->X < X ? 1 : 0;
  WalkSpeedX = Flip ? -rule.dashX : rule.dashX;
  // Both speeds are non-zero, so a dash is diagonal even toward a hero at the same depth, and then
  // goes down.
  WalkSpeedY = DashY < Y ? -rule.dashY : rule.dashY;
  enter(E_DASH);
}

void DashingDiod::dashState() {
  CurFrame = dashFrame(Colour) + ActCount % 11;
  if (!stepLevel()) {
    enter(E_WAIT);
    return;
  }
  if (scanAttack()) {
    enter(E_STEPPED);
    return;
  }
  // X is still the position before this tick's step.
  const bool past = WalkSpeedX <= 0 ? X < DashX : X > DashX;
  // Only x is compared; the depth of the locked point does not end a dash.
  if (ruleOf(Colour).stopsPastDash && past) {
    enter(E_WAIT);
    return;
  }
  ActCount += 1;
}

void DiodBlue::freeState() {
  if (CurState == E_WAIT) {
    waitState();
  } else if (CurState == E_DRIFT && driftTick()) {
    enter(E_WAIT);  // it aims again on its next tick
  }
}

void DiodGrey::freeState() {
  if (CurState == E_WAIT) {
    waitState();
  } else if (CurState == E_DRIFT) {
    driftState();
  }
}

void DiodGrey::driftState() {
  CurFrame = driftFrame(Colour) + ActCount % DriftCycle;
  // Grey steps before it tests for a touch, the reverse of driftTick().
  if (!stepLevel()) {
    enter(E_TURN);
    return;
  }
  if (ActCount == GreyAsideTick) {
    const Realactor* t = target();
    // The hero's own x serves as the die: a multiple of 4 re-aims at any distance, other values
    // turn aside only within reach. If neither applies, the drift runs on until it is blocked or
    // touches.
    if (t != nullptr && (t->X & 3) == 0) {
      enter(E_WAIT);  // aims again
      return;
    }
    if (targetInX(ruleOf(Colour).reach)) {
      enter(E_TURN);  // turns aside
      return;
    }
  }
  if (scanAttack()) {
    enter(E_STEPPED);
  } else {
    ActCount += 1;
  }
}

Diod* makeDiod(char colour, int x, int y, int height, int slot) {
  switch (colour) {
    case 0: return new DiodRed(x, y, height, slot, colour);
    case 1: return new DiodPurple(x, y, height, slot, colour);
    case 2: return new DiodBlue(x, y, height, slot, colour);
    case 3: return new DiodGrey(x, y, height, slot, colour);
    default: return nullptr;
  }
}

Realactor* ControlDiodMapping::build(const Stored& s) {
  // The names must follow the order of Stored, where colour comes last, although makeDiod() takes
  // it first.
  const auto& [x, y, height, slot, colour] = s;
  return makeDiod(colour, x, y, height, slot);
}

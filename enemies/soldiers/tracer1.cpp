/*
 * Moves a soldier at its target on each tick that the think state does not end early. The flank
 * state is handled here and the other states go to Stander1, which calls back through the
 * overridden state methods. Thinking first sets MoveX and MoveY, then chaseStep tests that step
 * against the ground and picks between falling, walking, sliding, stopping and jumping. Flanking
 * only picks a goal for the current DetourLeg; the walk state does the travelling. CarryY may be
 * changed during a chase, so thinkCarrying reloads both carried speeds.
 */
#include "enemies/soldiers/tracer1.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/kit/ground_rules.h"
#include "enemies/kit/motion_table.h"
#include "engine/maps/zmap.h"

namespace {

constexpr char E_WAIT = 1, E_JUMP = 4, E_FLANK = 11, E_FALL = 13, E_STAND1 = 16, E_THINK = 30, E_RUN = 31,
               E_WALKTO = 32;
constexpr int Near = 25;     // closer than this in x it only closes in on the row
constexpr int DeepPit = 90;  // a drop deeper than this is never walked or jumped into
constexpr int Wall = 47;     // higher rises are walked along, lower ones jumped
constexpr int LookAhead = 30;
constexpr int GateAfterLanding = 20;

}  // namespace

Tracer1::Tracer1(int x, int y, int speedX, int speedY, int spare, int /*ignored*/, int slot)
    : Stander1(x, y, speedX, speedY, slot, slot > 0 ? nullptr : new ControlTracer1(x, y, speedX, speedY, spare, 0, 0, 0),
               Values{32, 2, 1, 6, {3, 5}}) {
  FrameOffset = 1300;
  ThrownFrontScanTicks = 28;
  LaunchStandUpLast = 106;
}

void Tracer1::freeState() {
  if (CurState == E_FLANK) {
    flankState();
    return;
  }
  Stander1::freeState();
}

void Tracer1::thinkCarrying(char oldState) {
  enter(E_THINK);
  OldState = oldState;
  carrySpeeds();
}

void Tracer1::waitState() {
  CurFrame = 16 + StateCount % 38;
  Attribute = 1;
  if (standOrFall(*this, fall(), E_WAIT, 0)) return;
  if (StateCount > 36) {
    thinkCarrying(E_WAIT);
    InAir = 0;
    changeTarget();
  }
}

void Tracer1::stand1State() {
  CurFrame = 314 + StateCount % 26;
  Attribute = 1;
  if (standOrFall(*this, fall(), E_STAND1, 0)) return;
  if (StateCount > 24) {
    CurState = E_WAIT;
    OldState = E_STAND1;
    return;
  }
  closeIn(E_STAND1);
}

void Tracer1::thinkState() {
  CurFrame = thinkFrame();
  Attribute = 1;
  // Counts 0 and 3 of every eight leave thinking: 8 goes to waiting, 11 to standing.
  if ((StateCount & 7) == 0 || (StateCount & 7) == 3) {
    CurState = (StateCount & 7) == 0 ? E_WAIT : E_STAND1;
    OldState = E_THINK;
    IdleCount = 0;
    return;
  }
  const Realactor* t = target();
  if (t == nullptr) return;
  const int dx = t->X - X;
  if (std::abs(dx) > 250) {
    CurState = std::abs(dx) > 320 ? E_WAIT : E_RUN;
    InAir = 0;
    return;
  }
  faceTarget(*t);
  // Beyond 25 pixels it moves on both axes with the carried row speed; closer in, x stays still
  // and the row closes at WalkSpeedY.
  MoveX = std::abs(dx) > Near ? stepToward(X, t->X, WalkSpeedX) : 0;
  MoveY = stepToward(Y, t->Y, std::abs(dx) > Near ? CarryY : WalkSpeedY);
  // Multiples of 8 have already left above, so this matches counts 2, 4 and 6 of every sixteen.
  if ((StateCount & 9) == 0) {
    CurState = E_FLANK;
    DetourLeg = 1;
    MoveX = MoveY = 0;
    InAir = 0;
    return;
  }
  if (targetInReach()) {
    engage();
    return;
  }
  chaseStep();
}

void Tracer1::chaseStep() {
  getHeightXY();
  if (canFall()) {
    startFall(*this, fall(), E_THINK, 1);
    return;
  }
  if (canMoveNotFall()) {
    CarryY = WalkSpeedY;
    return;
  }
  // With Z at 100 a floor of 9 is a pit, while 10 still passes.
  const auto below = [this](int probe) { return FloorProbe[probe] < Z - DeepPit; };
  if (canMove()) {
    if (below(Flip == 1 ? 0 : 2)) {
      slideAlong(*this, CarryY, SlideTest::MoveNotFall, SlideY::NegateMove);
    } else {
      setCurHeight();
    }
    return;
  }
  // From Z 0, a rise of 47 can be jumped and 48 makes it slide along.
  if (std::max({FloorProbe[0], FloorProbe[1], FloorProbe[2]}) > Z + Wall) {
    slideAlong(*this, CarryY, SlideTest::MoveNotFall, SlideY::NegateWhenXBlocked);
    return;
  }
  // Positions hold 256 units per pixel, so a MoveX of 256 looks 30 pixels ahead.
  const int aheadX = (FixedX + LookAhead * MoveX) >> 8;
  const int aheadY = (FixedY + LookAhead * MoveY) >> 8;
  if (getZHeight(aheadX, aheadY) < Z - DeepPit) {
    stopOnFloor();
    return;
  }
  // Copied before stopOnFloor, so that the jump keeps the chase's speed whatever that call does to
  // it.
  const int stepX = MoveX;
  const int stepY = MoveY;
  stopOnFloor();
  enter(E_JUMP);
  OldState = E_THINK;
  JumpCount = 0;
  CarryX = stepX;
  CarryY = stepY;
  InAir = 1;
}

// Leg 1 aims beside the target on the soldier's own side, leg 2 past it on the far side, leg 3 at
// the target itself. A WalkSpeedX of 90 puts the first two 30 pixels off in x.
void Tracer1::flankState() {
  CurFrame = thinkFrame();
  MoveX = MoveY = 0;
  const Realactor* t = target();
  if (t == nullptr || DetourLeg < 1 || DetourLeg > 3) {
    thinkCarrying(E_FLANK);
    return;
  }
  const int a = WalkSpeedX / 3;
  const int b = WalkSpeedY / 4;
  const bool left = t->X < X;
  int goalX = t->X;
  int goalY = t->Y;
  if (DetourLeg == 1) {
    goalX = left ? t->X + a : t->X - a;
    if (t->Y == Y) {
      goalY = WalkSpeedY % 3 == 1 ? t->Y + b : t->Y - b;
    } else {
      goalY = t->Y > Y ? t->Y - b : t->Y + b;
    }
  } else if (DetourLeg == 2) {
    goalX = left ? t->X - a : t->X + a;
    goalY = Y < t->Y ? t->Y - b : t->Y + b;
  }
  walkTo(goalX, goalY, E_FLANK);
  faceTarget(*t);
}

void Tracer1::walkState() {
  CurFrame = thinkFrame();
  if (StateTime > 200) {
    thinkCarrying(E_WALKTO);
    ++DetourLeg;
    return;
  }
  if (walkLeg(E_THINK)) return;
  // The leg's clock is kept across the chase step, so the 200 tick limit above still runs out.
  const int count = StateTime;
  chaseStep();
  if (CurState == E_WALKTO) StateTime = count + 1;
}

void Tracer1::punchState() { swing(); }

void Tracer1::jumpLanded() {
  enter(E_THINK);
  OldState = E_JUMP;
  InAir = 0;
  // The cast wraps the gate as a byte: landing at count 250 gives 14.
  JumpGate = static_cast<unsigned char>(StateCount + GateAfterLanding);
}

void Tracer1::fallLanded() {
  OldState = E_FALL;
  JumpGate = static_cast<unsigned char>(StateCount + GateAfterLanding);
}

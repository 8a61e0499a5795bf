/*
 * Steers a soldier on the ground: it idles, thinks, then runs or walks towards its target, and
 * punches or dashes back once near. freeState hands control to the handler for CurState, and the
 * handlers pass it on by changing CurState, with thinkState as the hub most actions return to.
 * OldState has two uses: during a walk or jump it names the state to resume, and otherwise it
 * records the last action, which makes punch and back dash alternate. Blocked steps lead to a
 * jump, a slide along the wall, a walk away or a three-leg detour.
 */
#include "enemies/soldiers/stander1.h"

#include <array>
#include <cstdlib>

#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/hero_targets.h"
#include "heroes/hero_math.h"
#include "heroes/player.h"

namespace {

constexpr char E_JUMP = 4, E_BACKDASH = 8, E_DETOUR = 12, E_STAND1 = 16, E_STAND2 = 17, E_PUNCH = 20, E_WAIT = 1,
               E_THINK = 30, E_RUN = 31, E_WALKTO = 32;
constexpr int PitAhead = 80;   // a drop this deep ahead is walked away from
constexpr int Ledge = 47;      // higher walls are walked along, lower steps and drops jumped
constexpr int RunPit = 90;

// Indexed by AttackTick. swing looks for a hit where the value is 3, so the blow is live on ticks
// 2 to 7.
constexpr std::array<unsigned char, 16> AtrEnemyPUNCH = {1, 1, 3, 3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array<short, 32> ActEnemyJUMP = {60, 61, 62, 63, 63, 64, 64, 65, 65, 66, 66, 66, 67, 67, 67, 67,
                                                67, 68, 68, 69, 69, 70, 70, 71, 71, 71, 72, 72, 73, 73, 74, 74};
// Added to Z by JumpCount. The rises add up to 48 by index 15, one more than Ledge, and the drops
// from index 18 on take the same 48 back, so the full arc ends at its starting height.
constexpr std::array<short, 32> ActEnemyJUMPZ = {0, 0,  5,  4,  6,  6,  3,  5,  2,  4,  2,  2,  2,  3,  0,  4,
                                                 0, 0, -4, 0, -3, -2, -2, -2, -4, -2, -5, -3, -6, -6, -4, -5};
constexpr std::array<short, 16> MovEnemyBACKDASH = {0, 0, 4, 2, 2, 2, 3, 3, 3, 3, 3, 3, 2, 3, 0, 0};

// The free states that stand still while the game is paused.
bool pausable(char s) {
  // E_JUMP and E_DETOUR are not listed, so a jump under way carries on through a pause.
  return s == E_WAIT || s == E_STAND1 || s == E_STAND2 || s == E_THINK || s == E_RUN || s == E_WALKTO ||
         s == E_PUNCH || s == E_BACKDASH;
}

}  // namespace

// A slot above 0 means no respawner is made; otherwise a new ControlStander1 gets the spawn
// values, and `spare` goes nowhere else. Strong is assigned after the delegated constructor has
// finished, so code run during construction must not rely on it.
Stander1::Stander1(int x, int y, int speedX, int speedY, int spare, int /*ignored*/, int slot, char strong)
    : Stander1(x, y, speedX, speedY, slot,
               slot > 0 ? nullptr : new ControlStander1(x, y, speedX, speedY, spare, 0, 0, strong, 0),
               strong ? Values{60, 3, 10, 6, {6, 10}} : Values{16, 1, 10, 3, {2, 4}}) {
  Strong = strong;
}

Stander1::Stander1(int x, int y, int speedX, int speedY, int slot, Enemycontrol* respawner, const Values& values)
    : SoldierBase(x, y, speedX, speedY, slot, respawner, values.hp, values.gems, values.firstFrame),
      punch_(values.punch),
      hits_(values.hits) {}

HitTable Stander1::hitTable() const { return hits_; }

char Stander1::scanAttack(char /*power*/, char kind) {
  BlowSpec spec;
  spec.damage = static_cast<unsigned char>(punch_);
  spec.kind = kind;
  spec.frameOffset = FrameOffset;
  return scanBlow(*this, target(), spec);
}

int Stander1::thinkFrame() const { return Strong ? 1190 + StateCount % 36 : 782 + StateCount % 24; }

void Stander1::freeState() {
  if (PauseFlag == 1 && pausable(CurState)) return;
  switch (CurState) {
    case E_WAIT: waitState(); break;
    case E_STAND1: stand1State(); break;
    case E_STAND2: stand2State(); break;
    case E_THINK: thinkState(); break;
    case E_RUN: runState(); break;
    case E_WALKTO: walkState(); break;
    case E_DETOUR: detourState(); break;
    case E_PUNCH: punchState(); break;
    case E_BACKDASH: backDashState(); break;
    case E_JUMP: jumpState(); break;
    default: break;
  }
}

void Stander1::enterAttack() {
  enter(E_PUNCH);
  AttackTick = 0;
  MoveX = MoveY = 0;
  InAir = 0;
}

void Stander1::enterBackDash() {
  enter(E_BACKDASH);
  JumpCount = 0;
  InAir = 0;
  CarryX = MoveX;
  CarryY = MoveY;
  MoveX = MoveY = 0;
}

// Closer than 25 pixels it punches if it has just dashed back, and dashes otherwise; farther out
// it punches unless it has just punched. At distance 10 this gives dash, then punch; at 40 a punch
// is followed by a dash.
void Stander1::engage(bool testDepth) {
  const Realactor* t = target();
  if (t == nullptr || (testDepth && !targetInReach())) return;
  const int dx = std::abs(X - t->X);
  const bool punch = dx < 25 ? OldState == E_BACKDASH : OldState != E_PUNCH;
  if (punch) {
    enterAttack();
  } else {
    enterBackDash();
  }
}

// `oldState` is where walkLeg continues on arrival, so it is written after enter. CarryX and
// CarryY hold unsigned walking speeds here; walkLeg adds the direction.
void Stander1::walkTo(int goalX, int goalY, char oldState) {
  enter(E_WALKTO);
  CarryX = 2 * WalkSpeedX;
  CarryY = 2 * WalkSpeedY;
  MoveX = MoveY = 0;
  InAir = 0;
  GoalX = goalX;
  GoalY = goalY;
  OldState = oldState;
}

void Stander1::changeTarget() {
  if (Player* hero = nearestLiveHeroInX(X, HeroTie::Hero1)) Partner = hero;
}

void Stander1::waitState() {
  // On odd counts the strong kind is due for E_STAND1 next tick, but the rest of this handler
  // still runs and may choose another state.
  if (Strong && (StateCount & 1)) CurState = E_STAND1;
  CurFrame = 314 + IdleCount % 26;
  Attribute = 1;
  if (standOrFall(*this, fall(), E_WAIT, 0)) return;
  if (IdleCount > 150) {
    CurState = E_STAND1;
    OldState = E_WAIT;
    IdleCount = 0;
  } else if (targetInReach()) {
    engage();
  } else {
    ++IdleCount;
  }
}

void Stander1::stand1State() {
  // For the strong kind two of every four counts go to E_STAND2 at once. IdleCount is not reset,
  // so the pose carries on from the shared count.
  if (Strong && (StateCount & 2) == 0) {
    CurState = E_STAND2;
    stand2State();
    return;
  }
  CurFrame = 16 + IdleCount % 38;
  Attribute = 1;
  if (const Realactor* t = target()) faceTarget(*t);
  if (standOrFall(*this, fall(), E_STAND1, 0)) return;
  // WalkSpeedY doubles as the waiting time: with 40, a count starting at 0 leaves on the 42nd
  // tick.
  if (IdleCount > WalkSpeedY) {
    enter(E_THINK);
    OldState = E_THINK;
    InAir = 1;
    changeTarget();
  } else {
    ++IdleCount;
  }
}

void Stander1::stand2State() {
  CurFrame = 1250 + IdleCount;
  Attribute = 1;
  if (standOrFall(*this, fall(), E_STAND2, 0)) return;
  if (targetInReach()) {
    engage();
  } else if (IdleCount >= 158) {
    enter(E_THINK);
    OldState = E_THINK;
    changeTarget();
  } else {
    ++IdleCount;
  }
}

void Stander1::thinkState() {
  CurFrame = thinkFrame();
  Attribute = 1;
  const Realactor* t = target();
  if (t != nullptr) faceTarget(*t);
  if (standOrFall(*this, fall(), E_THINK, 1)) return;
  if (t == nullptr) return;
  const int dx = t->X - X;
  if (std::abs(dx) > 320) {
    CurState = E_WAIT;
    InAir = 0;
    return;
  }
  if (std::abs(dx) > 250) {
    CurState = E_RUN;
    InAir = 0;
    return;
  }
  // Two counts in every 14 break off the approach for a rest: 0 goes to E_WAIT and 9 to E_STAND1.
  if (StateCount % 14 == 0 || StateCount % 14 == 9) {
    CurState = StateCount % 14 == 0 ? E_WAIT : E_STAND1;
    OldState = E_THINK;
    IdleCount = 0;
    return;
  }
  // The target counts as lined up within 40 pixels in X and from 3 above to 6 below in Y; only
  // then does engage follow, without its reach test.
  const bool left = X - 40 > t->X;
  const bool right = X + 40 < t->X;
  const bool up = Y - 3 > t->Y;
  const bool down = Y + 6 < t->Y;
  const int side = left ? -1 : 1;
  if ((left || right) && (up || down)) {
    // Goals are short steps from the soldier's own place, so the target is looked at again after
    // each leg. From (100, 100) with the target at (200, 90) the goal is (150, 70).
    walkTo(X + side * 50, Y + (up ? -30 : 30), E_THINK);
  } else if (left || right) {
    walkTo(X + side * 30, Y, E_THINK);
  } else if (up || down) {
    walkTo(X, Y + (up ? -20 : 20), E_THINK);
  } else {
    engage(false);
  }
}

// Returns true when it has ended the run, and the caller must then skip its step. With WalkSpeedY
// 30 nothing happens until StateCount passes 10.
bool Stander1::closeIn(char from) {
  const Realactor* t = target();
  if (t == nullptr || !targetInReach() || WalkSpeedY / 3 >= StateCount) return false;
  if (std::abs(t->X - X) < 25) {
    if (OldState == E_BACKDASH) {
      enterAttack();
      OldState = from;
    } else {
      enterBackDash();
    }
  } else {
    enter(E_THINK);
    MoveX = MoveY = 0;
    AttackTick = 0;
    InAir = 0;
    thinkAfterRun();
  }
  return true;
}

void Stander1::runState() {
  CurFrame = Strong ? 1230 + StateCount % 19 : 806 + StateCount % 12;
  // Bit 16 keeps the heroes' grab off a running soldier; its blows still land.
  Attribute |= 16;
  const Realactor* t = target();
  if (t == nullptr) return;
  faceTarget(*t);
  const int dx = t->X - X;
  const int dy = t->Y - Y;
  MoveX = std::abs(dx) > 25 ? (dx < 0 ? -4 : 4) * WalkSpeedX : 0;
  MoveY = dy != 0 ? (dy < 0 ? -2 : 2) * WalkSpeedY : 0;
  if (closeIn(E_RUN)) return;
  if (ownWalkStep(*this)) return;
  const int facingProbe = FloorProbe[Flip == 1 ? 0 : 2];
  // A deep drop in front comes first and turns the soldier away. If JumpGate, set when a jump
  // ends, is still ahead of StateCount, jumping has just been tried, so a detour starts at leg 1.
  if (facingProbe < Z - RunPit) {
    stopOnFloor();
    walkTo(Flip == 1 ? X + 50 : X - 50, Y, E_THINK);
  } else if (JumpGate > StateCount) {
    stopOnFloor();
    CurState = E_DETOUR;
    DetourLeg = 1;
  } else if (OldState == E_DETOUR) {
    stopOnFloor();
    CurState = E_DETOUR;
    InAir = 0;
    OldState = E_WALKTO;
    ++DetourLeg;
  } else {
    const int halfX = truncDiv(MoveX, 2);
    const int halfY = truncDiv(MoveY, 2);
    stopOnFloor();
    CarryX = halfX;
    CarryY = halfY;
    CurState = E_WAIT;
    OldState = E_RUN;
    JumpCount = 0;
    InAir = 1;
  }
}

// Steers each axis on its own and arrives within one pixel on both. The resumed state is read from
// OldState before `arrivedOld` replaces it, and DetourLeg moves on so that detourState picks the
// next leg.
bool Stander1::walkLeg(char arrivedOld) {
  MoveX = X <= GoalX - 1 ? CarryX : (X >= GoalX + 1 ? -CarryX : 0);
  MoveY = Y <= GoalY - 1 ? CarryY : (Y >= GoalY + 1 ? -CarryY : 0);
  if (std::abs(X - GoalX) <= 1 && std::abs(Y - GoalY) <= 1) {
    CurState = OldState;
    OldState = arrivedOld;
    ++DetourLeg;
    MoveX = MoveY = 0;
    StateTime = 0;
    InAir = 0;
    return true;
  }
  if (targetInReach()) {
    engage();
    return true;
  }
  return false;
}

// The jump drifts at half the walking speed in X and a third in Y. OldState is set to E_THINK
// because jumpLanded resumes it.
void Stander1::jumpFromWalk() {
  CarryX = truncDiv(MoveX, 2);
  CarryY = truncDiv(MoveY, 3);
  stopOnFloor();
  enter(E_JUMP);
  OldState = E_THINK;
  JumpCount = 0;
  InAir = 1;
}

void Stander1::walkState() {
  CurFrame = thinkFrame();
  // Gives up a walk that has not arrived after about 300 steps, so an unreachable goal cannot hold
  // the soldier.
  if (StateTime > 300) {
    CurState = E_STAND1;
    OldState = E_WALKTO;
    IdleCount = 0;
    InAir = 0;
    ++DetourLeg;
    return;
  }
  if (walkLeg(E_WALKTO)) return;
  if (ownWalkStep(*this)) {
    ++StateTime;
    return;
  }
  if (canMove()) {
    const bool movingLeft = MoveX < 0;
    // With Z at 100, a floor below 20 on the moving side turns it back, one below 53 on the facing
    // side sends it to think, and a smaller drop is jumped.
    if (FloorProbe[movingLeft ? 0 : 2] < Z - PitAhead) {
      stopOnFloor();
      walkTo(movingLeft ? X + 50 : X - 50, Y, E_THINK);
      return;
    }
    const int facingProbe = FloorProbe[Flip == 1 ? 0 : 2];
    const bool deepDrop = FloorProbe[0] < Z - Ledge || FloorProbe[1] < Z - Ledge || FloorProbe[2] < Z - Ledge;
    if (deepDrop && facingProbe < Z - Ledge) {
      stopOnFloor();
      enter(E_THINK);
      OldState = E_WAIT;
      IdleCount = 0;
      return;
    }
    jumpFromWalk();
    return;
  }
  // With Z at 100, a floor above 147 is a wall to slide along, while lower steps are jumped.
  const bool wall = FloorProbe[0] > Z + Ledge || FloorProbe[1] > Z + Ledge || FloorProbe[2] > Z + Ledge;
  if (!wall) {
    jumpFromWalk();
    return;
  }
  slideAlong(*this, CarryY, SlideTest::Move, SlideY::NegateMove);
  ++StateTime;
}

void Stander1::detourState() {
  CurFrame = 782 + StateCount % 24;
  if (StateCount % 5 == 0) {
    CurState = E_WAIT;
    OldState = E_THINK;
    IdleCount = 0;
    return;
  }
  const DetourLegs legs = detourLegs();
  // Goes back, down and then forward around the obstacle. Each walk returns here with DetourLeg
  // one higher, and after leg 3 the default case ends the detour.
  switch (DetourLeg) {
    case 1: walkTo(Flip == 1 ? X + legs.back : X - legs.back, Y, E_DETOUR); break;
    case 2: walkTo(X, Y + legs.down, E_DETOUR); break;
    case 3: walkTo(Flip == 1 ? X - legs.forward : X + legs.forward, Y, E_DETOUR); break;
    default:
      enter(E_THINK);
      OldState = E_DETOUR;
      break;
  }
}

void Stander1::punchState() {
  const Realactor* t = target();
  // Tested before the first tick of the swing only: an airborne target puts the punch off, while
  // one that leaves the ground later is struck with kind 13.
  if (AttackTick == 0 && t != nullptr && t->InAir == 1) {
    CurState = E_WAIT;
    OldState = E_PUNCH;
    CurFrame = 314 + IdleCount % 26;
    return;
  }
  swing();
}

void Stander1::swing() {
  const Realactor* t = target();
  CurFrame = AttackTick;
  Attribute = static_cast<char>(at(AtrEnemyPUNCH, AttackTick));
  if (AttackPause > 0) {
    --AttackPause;
  } else {
    // AttackHit limits a swing to one hit although the blow is live for six ticks. After a hit on
    // tick 2, AttackTick moves to 3 and the pause keeps frame 3 up for four extra ticks.
    if (AttackHit == 0 && Attribute == 3 && scanAttack(0, t != nullptr && t->InAir == 1 ? 13 : 11)) {
      AttackHit = 1;
      AttackPause = 4;
    }
    ++AttackTick;
  }
  if (standOrFall(*this, fall(), E_PUNCH, 0)) return;
  if (AttackTick > 14) {
    enter(E_THINK);
    OldState = E_PUNCH;
    AttackHit = 0;
  }
}

void Stander1::backDashState() {
  CurFrame = 89 + JumpCount;
  // Moves away from the facing side: with Flip 1 the soldier looks left and slides right. A
  // blocked step clears the speed, but JumpCount runs on, so the dash still ends on time.
  MoveX = (Flip == 1 ? 1 : -1) * at(MovEnemyBACKDASH, JumpCount) * 256;
  if (!ownWalkStep(*this)) {
    MoveX = MoveY = 0;
    if (standOrFall(*this, fall(), E_BACKDASH, 1)) return;
  }
  if (JumpCount > 14) {
    enter(E_THINK);
    OldState = E_BACKDASH;
  } else {
    ++JumpCount;
  }
}

void Stander1::jumpLanded() {
  CurState = OldState;
  OldState = E_JUMP;
  InAir = 0;
  setJumpGate();
}

void Stander1::jumpState() {
  CurFrame = at(ActEnemyJUMP, JumpCount);
  Z += at(ActEnemyJUMPZ, JumpCount);
  if (JumpCount >= 3) {
    driftProbe(*this, CarryX, CarryY);
    // Landing is tested from index 18, where the arc starts to drop; earlier the ground it left
    // could end the jump.
    if (JumpCount > 17 && canStandGround()) {
      jumpLanded();
      return;
    }
  }
  // The table is used up at index 31 without ground underfoot, so an ordinary fall takes over,
  // again with OldState as the state passed on.
  if (JumpCount > 30) {
    startFall(*this, fall(), OldState, 6);
    setJumpGate();
    return;
  }
  ++JumpCount;
}

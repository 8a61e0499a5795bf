/*
 * Plays scripted figures from state tables. Each unpaused tick act() finds the row of CurState and
 * runs it as an animation, a walk or a fall; process() then takes a pending NextState, adds the
 * motion and refreshes the pixel position. SavedState tells a landing which state to take and a
 * stand which animation came last. The rows decide how long a state lasts, what follows it and
 * whether leaving the view ends the puppet, while the subclasses add a table, a start and a few
 * cues.
 */
#include "scripts/stage3/e3_puppets.h"

#include <algorithm>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/slot_link.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "objects/keys/key_items.h"

namespace {

constexpr char Untouchable = 4;
constexpr char MarkedBit = 16;
constexpr char FallState = 6;

using P = PuppetState;
constexpr P FallRow{FallState, P::Fall};

// The fall row is written out because it checks the view, which FallRow does not. State 18 runs 54
// ticks and goes to 15, which loops until another state is ordered.
constexpr PuppetState CondenserStates[] = {
    {FallState, P::Fall, 0, 1, 1, 0, 0, 0, true},
    {11, P::Anim, 0, 71},
    {12, P::Anim, 72, 51},
    {13, P::Anim, 124, 66, 1, 65, 14},
    {14, P::Anim, 191, 70},
    {15, P::Anim, 262, 56},
    {16, P::Walk, 319, 18, 1, 0, 0, 0, true, 15, 0, 16},
    {17, P::Anim, 338, 48},
    {18, P::Anim, 387, 54, 1, 54, 15},
};
// The stand, state 1, alternates two animations: 20 saves itself as it ends, so after 202 ticks
// the stand goes to 25; that saves 25, so the next stand goes to 20. State 20 lasts 152 ticks, its
// 38 frames of 2 ticks played twice. Walk 31 skips the view check, but a fall lands it in 34,
// which has it.
constexpr PuppetState BoltStates[] = {
    {1, P::Anim, 847, 1, 1, 202, 20, 25},
    FallRow,
    {19, P::Anim, 704, 1, 1, 0, 0, 0, true},
    {20, P::Anim, 740, 38, 2, 152, 1},
    {25, P::Anim, 779, 69, 2, 276, 1},
    {31, P::Walk, 849, 24, 1, 0, 0, 0, false, 1, 34, 34},
    {34, P::Walk, 849, 24, 1, 0, 0, 0, true, 1, 34, 34},
};
constexpr PuppetState DiskStates[] = {
    {1, P::Anim, 971, 1, 1, 202, 20, 21},
    FallRow,
    {19, P::Anim, 702, 1, 1, 0, 0, 0, true},
    {20, P::Anim, 874, 63, 2, 252, 1},
    {21, P::Anim, 938, 34, 2, 202, 1},
    {34, P::Walk, 973, 26, 1, 0, 0, 0, true, 1, 0, 34},
};
constexpr PuppetState MotorStates[] = {
    {1, P::Anim, 1406, 1, 1, 202, 20},
    FallRow,
    {20, P::Anim, 1298, 109, 2, 436, 1},
    {34, P::Walk, 1408, 24, 1, 0, 0, 0, true, 1, 0, 34},
};
// State 19 counts up from frame 689 and holds 700 from step 11 on. State 101 leads to 104 and 103
// to 102, and both of those loop until another state is ordered.
constexpr PuppetState CapStates[] = {
    {1, P::Anim, 1272},
    FallRow,
    {19, P::Rise, 689, 1, 1, 0, 0, 0, true, 0, 0, 0, 700},
    {20, P::Anim, 1000, 28, 1, 28, 1},
    {21, P::Anim, 1029, 26, 1, 26, 1},
    {22, P::Anim, 1056, 31, 1, 31, 1},
    {23, P::Anim, 1088, 67, 1, 67, 1},
    {24, P::Anim, 1215, 58, 1, 58, 1},
    {25, P::Anim, 1156, 58, 2},
    {34, P::Walk, 1274, 23, 1, 0, 0, 0, true, 1, 0, 34},
    {100, P::Anim, 569, 54, 2},
    {101, P::Anim, 625, 63, 1, 63, 104},
    {102, P::Anim, 508, 60},
    {103, P::Anim, 474, 34, 1, 34, 102},
    {104, P::Anim, 442, 31, 4},
};
// States 28, 29 and 26 follow each other unprompted, 36, 29 and 69 ticks long, and then walk 34
// starts. The target is 0, 0 until it is written, so it must be set by then.
constexpr PuppetState OldManStates[] = {
    {1, P::Anim, 1573},
    FallRow,
    {25, P::Anim, 1501, 55, 2},
    {26, P::Anim, 1624, 69, 1, 69, 34},
    {27, P::Anim, 1433, 42, 1, 42, 1},
    {28, P::Anim, 1557, 36, 1, 36, 29},
    {29, P::Anim, 1594, 29, 1, 29, 26},
    {34, P::Walk, 1694, 48, 1, 0, 0, 0, true, 1, 0, 34},
};

}  // namespace

E3Puppet::E3Puppet(int x, int y, int slot, char state, int frame, char facing, std::span<const PuppetState> table)
    : table_(table)
{
  X = x;
  Y = y;
  FixedX = x << 8;
  FixedY = y << 8;
  Z = FloorHeight = getZHeight(x, y);
  Attribute = Untouchable;
  WalkSpeedX = 128;
  WalkSpeedY = 96;
  CurState = SavedState = state;
  CurFrame = frame;
  Flip = facing;
  linkSlot(*this, slot, nullptr);
}

char E3Puppet::process()
{
  if (PauseFlag == 0 && !act()) return 0;
  // Taken after act(), so the new state's first step comes a tick later; frameOnEntry() can
  // replace the old state's picture at once. This also runs under the pause.
  if (NextState != 0) {
    CurState = NextState;
    NextState = 0;
    StateTime = 0;
    if (const int frame = frameOnEntry(CurState)) CurFrame = frame;
  }
  FixedX += MoveX;
  FixedY += MoveY;
  MoveX = MoveY = 0;
  FixedY = std::min(FixedY, (MapYSize * 16 - 10) << 8);
  X = FixedX >> 8;
  Y = FixedY >> 8;
  // animate() and walk() assign Attribute outright, so the bit has to be set again every tick.
  Attribute |= MarkedBit;
  ++StateCount;
  return 1;
}

bool E3Puppet::act()
{
  const auto row = std::find_if(table_.begin(), table_.end(), [this](const PuppetState& r) { return r.state == CurState; });
  if (row == table_.end()) return true;  // an unlisted state stands with its frame
  switch (row->kind) {
    case PuppetState::Walk: walk(*row); break;
    case PuppetState::Fall: fall(); break;
    default: animate(*row); break;
  }
  // The row is the one that ran, even if the state has just changed, and X and Y are still without
  // this tick's motion.
  if (row->viewCheck && outOfView()) {
    endSlot(*this, SlotEnd::Defeated, true);
    return false;
  }
  return true;
}

void E3Puppet::animate(const PuppetState& row)
{
  Attribute = Untouchable;
  const char state = CurState;
  const int step = StateTime;
  if (row.kind == PuppetState::Rise)
    CurFrame = std::min(row.base + step, static_cast<int>(row.last));
  else
    CurFrame = row.base + (step / row.divisor) % row.count;
  atStep(state, step);
  ++StateTime;
  if (row.duration != 0 && StateTime >= row.duration) {
    // SavedState must be read here, before the next line overwrites it.
    CurState = row.nextIfSaved20 != 0 && SavedState == 20 ? row.nextIfSaved20 : row.next;
    SavedState = state;
    StateTime = 0;
  }
}

// X closes in by one pixel a tick and Y by half a pixel, so the equality test cannot be stepped
// over. For a target 10 right and 10 down, X is there after 10 ticks and Y after 20, the second
// half straight down with the facing kept.
void E3Puppet::walk(const PuppetState& row)
{
  Attribute = Untouchable;
  CurFrame = row.base + StateTime % row.count;
  if (X == TargetX && Y == TargetY) {
    CurState = row.arrive;
    if (row.arriveSaved != 0) SavedState = row.arriveSaved;
    StateTime = 0;
    return;
  }
  if (X < TargetX) {
    MoveX = 256;
    Flip = 0;
  } else if (X > TargetX) {
    MoveX = -256;
    Flip = 1;
  }
  if (Y < TargetY) MoveY = 128;
  else if (Y > TargetY) MoveY = -128;
  getHeightXY();
  // A blocked puppet walks on the spot and tries again on the next tick.
  if (canMove() == 0) {
    MoveX = MoveY = 0;
  } else if (canFall() != 0) {
    // This tick's motion is left standing, so process() still carries out the step that leads over
    // the edge.
    CurState = FallState;
    FallSpeed = 1;
    SavedState = row.fallSaved;
    StateTime = 0;
    return;
  } else {
    setCurHeight();
  }
  ++StateTime;
}

// The speed grows by 1 a tick: Z drops by 1, 2 and 3, so by 6 after three ticks. CurFrame is left
// alone, so the last walking picture stays in the air. On landing, the state the walk saved from
// fallSaved takes over and heads for the same target.
void E3Puppet::fall()
{
  Z -= FallSpeed;
  getHeightXY();
  if (MoveX != 0 && canMoveinAir() == 0) {
    MoveX = MoveY = 0;
    getHeight();
  }
  FloorHeight = FloorProbe[1];
  if (canStandGround() != 0) {
    setCurHeight();
    Attribute = Untouchable;
    CurState = SavedState;
    SavedState = FallState;
    StateTime = 0;
  } else {
    ++FallSpeed;
  }
}

// Height lifts the picture, so the vertical test uses the drawn row and not Y. With ViewX at 1000,
// X from 980 to 1360 still counts as in view.
bool E3Puppet::outOfView() const
{
  const int row = Y + BaseHeight - Z;
  return X < ViewX - 20 || X > ViewX + 360 || row < ViewY - 40 || row > ViewY + 240;
}

void E3Puppet::show()
{
  showHeightShadow(*this, SoldierShadow);
  showShakingBody(*this, EnemyFrameSet::Set6, {.shakes = false});
}

E3_CONDENSER::E3_CONDENSER(int x, int y, int slot) : E3Puppet(x, y, slot, 11, 0, 1, CondenserStates) {}

// A step is reported once, so one run of state 18 drops one disk; a state ordered before step 44
// means no disk.
void E3_CONDENSER::atStep(char state, int step)
{
  if (state == 18 && step == 44) ItemList.addActor(new KeyDisk(X - 20, Y + 7, 0, 62));
}

E3_BOLT::E3_BOLT(int x, int y, int slot) : E3Puppet(x, y, slot, 20, 847, 1, BoltStates) {}
E3_DISK::E3_DISK(int x, int y, int slot) : E3Puppet(x, y, slot, 1, 971, 1, DiskStates) {}
E3_MOTOR::E3_MOTOR(int x, int y, int slot) : E3Puppet(x, y, slot, 20, 1406, 1, MotorStates) {}
E3_CAP::E3_CAP(int x, int y, int slot) : E3Puppet(x, y, slot, 1, 1272, 0, CapStates) {}

// The disk appears at a fixed map point, wherever the cap stands.
void E3_CAP::atStep(char state, int step)
{
  if (state == 101 && step == 40) ItemList.addActor(new KeyDisk(1095, 1081, 0, 63));
}

E3_OldMan::E3_OldMan(int x, int y, int slot) : E3Puppet(x, y, slot, 1, 1233, 0, OldManStates) {}

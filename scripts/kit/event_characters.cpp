/*
 * Plays three scene characters as state machines driven by a tick count. Scripts write NextState;
 * process() takes it first, picks the frame or the door's look from StateCount, then advances the
 * count, and show() draws the result. Some states end by themselves at a set count, by changing
 * state, dropping a key or returning 0. Each character has a global pointer, which its destructor
 * clears only if it still points to that object.
 */
#include "scripts/kit/event_characters.h"

#include <cstdlib>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "objects/keys/key_items.h"
#include "world/stage_state.h"

OldMan* OldManPTR = nullptr;
Jail* JailPTR = nullptr;
LittleKid* LittleKidPTR = nullptr;

namespace {

constexpr char ShadowBank = 4;
constexpr char JailBank = 14;

int frameMoveX(int frame)
{
  return EventFrameInfo != nullptr && frame >= 0 && frame < frameCount(EventFrameInfo) ? EventFrameInfo[frame].moveX
                                                                                         : 0;
}

}  // namespace

EventCharacter::EventCharacter(int x, int y, char state) : CurState(state)
{
  X = x;
  Y = y;
  Flip = 0;
  CurFrame = 0;
}

bool EventCharacter::takeNextState()
{
  // 0 means nothing is pending, so state 0 cannot be asked for; asking for the current state
  // restarts it.
  if (NextState == 0)
    return false;
  CurState = static_cast<char>(NextState);
  StateCount = 0;
  NextState = 0;
  return true;
}

void EventCharacter::showFigure(int shadowX, int shadowRow, int row) const
{
  putSprite(shadowX, shadowRow, ShadowBank, 257 + (StateCount & 1));
  if (Flip != 0)
    showFlipEventFrame(X, row, CurFrame);
  else
    showEventFrame(X, row, CurFrame);
}

// ---------------------------------------------------------------------------------------------

OldMan::OldMan(int x, int y, int row, int)
    : EventCharacter(x, y, 7), TargetX(x), TargetRow(row), DrawRow(row), FixedX(x << 8), FixedRow(row << 8)
{
}

OldMan::~OldMan()
{
  if (OldManPTR == this)
    OldManPTR = nullptr;
}

bool OldMan::outOfView() const
{
  return X < ViewX - 40 || X > ViewX + 360 || DrawRow < ViewY - 40 || DrawRow > ViewY + 240;
}

void OldMan::walk()
{
  // Past 266 the count returns to 166, so frames 83 to 133 loop and the opening frames play once.
  if (StateCount > 266)
    StateCount = 166;
  CurFrame = (StateCount / 2) % 134;
  if (CurFrame <= 75)
    return;
  if (X == TargetX && DrawRow == TargetRow) {
    CurState = 8;
    Flip = 0;
    StateCount = 0;
    return;
  }
  StepX = toward(X, TargetX, 64);
  StepRow = toward(DrawRow, TargetRow, 64);
  if (StepX != 0)
    Flip = StepX < 0 ? 1 : 0;
}

char OldMan::walkAway()
{
  if (StateCount > 351)
    StateCount = 124;
  CurFrame = 610 + (StateCount / 2) % 118;
  if (CurFrame >= 671) {
    StepX = toward(X, TargetX, 128);
    StepRow = toward(DrawRow, TargetRow, 32);
  } else if (StateCount & 1) {
    // A frame lasts two ticks, so its own movement is applied on the odd one only; moveX gives the
    // distance and toward() the direction.
    StepX = toward(X, TargetX, std::abs(frameMoveX(CurFrame)) * 256);
    if (CurFrame > 651)
      StepRow = toward(DrawRow, TargetRow, 128);
  }
  if (X == TargetX && DrawRow == TargetRow) {
    CurState = 8;
    StepX = StepRow = 0;
  }
  if (outOfView()) {
    OldManPTR = nullptr;
    return 0;
  }
  return 1;
}

char OldMan::process()
{
  takeNextState();
  const int c = StateCount;
  switch (CurState) {
    case 7: CurFrame = (c / 4) % 16; break;
    case 1: walk(); break;
    case 2: CurFrame = 140 + (c / 2) % 240; break;
    case 8: CurFrame = 140; break;
    case 3:
      CurFrame = 390 + (c / 2) % 107;
      // 107 frames of two ticks end at count 213, in frame 496. Leaving the state in that same
      // tick keeps the key from being added twice.
      if (c > 212) {
        CurState = 8;
        StateCount = 0;
        ItemList.addActor(new SpecialKey(870, 1010, 0, 0, &Stage1SAVE[15]));
      }
      break;
    case 4:
      CurFrame = 500 + (c / 2) % 100;
      if (c > 198) {
        CurState = 5;
        StateCount = 0;
      }
      break;
    case 5:
      if (walkAway() == 0)
        return 0;
      break;
    case 6:
      CurFrame = 730 + (c / 2) % 30;
      Flip = 1;
      if (c > 58) {
        OldManPTR = nullptr;
        return 0;
      }
      break;
    default: break;
  }
  // A state entered above with its count set to 0 therefore starts at 1 next tick, while one taken
  // from NextState starts at 0.
  ++StateCount;
  // FixedX and FixedRow hold the real position, so a value written to X or DrawRow alone is lost
  // here. Clearing the steps makes him stand unless a state sets them again.
  FixedX += StepX;
  FixedRow += StepRow;
  StepX = StepRow = 0;
  X = FixedX >> 8;
  DrawRow = FixedRow >> 8;
  return 1;
}

void OldMan::show() { showFigure(Flip != 0 ? X - 7 : X - 6, DrawRow - 2, DrawRow); }

// ---------------------------------------------------------------------------------------------

Jail::Jail(int x, int y, int row) : EventCharacter(x, y, 1), BodyRow(row) {}

Jail::~Jail()
{
  if (JailPTR == this)
    JailPTR = nullptr;
}

char Jail::process()
{
  if (takeNextState())
    DoorVisible = 1;
  const int c = StateCount;
  if (CurState == 2) {
    // The door blinks faster and faster before the jail lifts.
    const int every = c < 30 ? 6 : c < 50 ? 4 : c < 70 ? 2 : 0;
    // The door is hidden for one tick at each multiple: counts 0, 6, 12, 18 and 24, then 32, 36
    // and so on to 48, then the even counts from 50 to 68.
    DoorVisible = every == 0 || c % every != 0;
    if (c > 70) {
      CurState = 3;
      StateCount = 0;
      DoorVisible = 1;
    }
  } else if (CurState == 3 && c < 60) {
    // Coming from the blink, the count starts at 1 and the body rises 59 rows; state 3 set through
    // NextState starts at 0 and gives 60.
    --BodyRow;
  }
  ++StateCount;
  return 1;
}

void Jail::show()
{
  putSprite(X, BodyRow, JailBank, 83);
  if (CurState == 1 || (CurState == 2 && DoorVisible != 0))
    putSprite(doorX(), doorRow(), JailBank, 84);
}

// ---------------------------------------------------------------------------------------------

LittleKid::LittleKid(int x, int y, int row) : EventCharacter(x, y, 2), DrawRow(row) {}

LittleKid::~LittleKid()
{
  if (LittleKidPTR == this)
    LittleKidPTR = nullptr;
}

char LittleKid::process()
{
  takeNextState();
  const int c = StateCount;
  switch (CurState) {
    case 2: CurFrame = (c / 4) % 15; break;
    case 3: CurFrame = 74 + (c / 4) % 16; break;
    case 4: CurFrame = 55 + (c / 4) % 18; break;
    case 5:
      CurFrame = 16 + (c / 4) % 38;
      // The key comes at count 143, in frame 51, before the sequence reaches its last frame, 53;
      // the change to state 4 makes it a single key.
      if (c > 142) {
        ItemList.addActor(new SpecialKey(1566, 1300, 0, 0, &Stage2SAVE[17]));
        CurState = 4;
        StateCount = 0;
      }
      break;
    default: break;
  }
  ++StateCount;
  return 1;
}

void LittleKid::show() { showFigure(Flip != 0 ? X - 11 : X - 10, DrawRow, DrawRow); }

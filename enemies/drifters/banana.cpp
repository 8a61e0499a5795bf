/*
 * Runs the banana as a state machine: process() lets state() choose the frame and the tick's
 * MoveX/MoveY, then applies that move in 8.8 fixed point and tests for a slip. The usual round is
 * wait, set off, slide, then stop or turn; a slip leads through the flight, and a fall where the
 * floor is too low, to blinking and a new start. StateCount is the one tick counter behind these
 * states. A fall leaves it alone so that the flight can resume at the same count.
 */
#include "enemies/drifters/banana.h"

#include <cstdlib>

#include "enemies/drifters/heading_ring.h"
#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/bursts.h"

namespace {

constexpr char E_WAIT = 0, E_SETOFF = 1, E_SLIDE = 2, E_STOP = 3, E_TURN = 4, E_FLUNG = 5, E_FALL = 6, E_BLINK = 7;

// The wait tests before it counts and leaves on the tick that finds 111; setting off counts first
// and leaves after 11 ticks.
constexpr int WaitTicks = 110, BlinkTicks = 160, SetOffTicks = 10, StepLimit = 6;
// Counts 0 to 22 are the flight, 23 to 33 lying on the floor; the frame is 16 plus the count.
constexpr int FlungFrame = 16, RiseTicks = 9, FlightEnd = 22, LieFrom = 23, LieTicks = 32;
constexpr int DeadBand = 10;

}  // namespace

Banana::Banana(int x, int y) {
  X = x;
  Y = y;
  // process() rewrites X and Y from these, so they must agree from the start.
  FixedX = x * 256;
  FixedY = y * 256;
  Z = FloorHeight = getZHeight(x, y);
  Attribute = 4;
  InAir = 1;
  CurState = E_WAIT;
  HalfDepth = 2;
  HalfWidth = 4;
  WalkSpeedX = BananaAccel[0].x;
  WalkSpeedY = BananaAccel[0].y;
  EffectList.addActor(new EffectItem(x - 4, y, y - Z + BaseHeight - 17));
  if (CPUIsLive && FANIsLive) {
    Partner = (rand() & 1) ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR;
  } else {
    Partner = CPUIsLive ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR;
  }
}

void Banana::changeTarget() {
  // The old partner is offered as a fallback only while heroTarget() still returns it. With no
  // target at all, heading and speed stay as they were.
  Realactor* t = aimTarget(X, heroTarget(Partner) == Partner ? Partner : nullptr);
  if (t == nullptr) return;
  Partner = t;
  const Aim a = aimHeading(X, Y, *t, DeadBand);
  Heading = a.heading;
  Flip = a.flip;
  WalkSpeedX = BananaAccel[static_cast<std::size_t>(Heading)].x;
  WalkSpeedY = BananaAccel[static_cast<std::size_t>(Heading)].y;
}

char Banana::process() {
  if (state() == 0) return 0;
  FixedX += MoveX;
  FixedY += MoveY;
  X = FixedX >> 8;
  Y = FixedY >> 8;
  // States that set no move rely on this to stand still.
  MoveX = MoveY = 0;
  // scanAttack() comes last because it already hits the hero; while flung or blinking it must not
  // run at all.
  if (CurState != E_FLUNG && CurState != E_BLINK && scanAttack()) {
    playSoundStereo(62, X, Y, 0);
    CurState = E_FLUNG;
    StateCount = 0;
    Flip = Partner->Flip;  // it flies off the way the hero faces
  }
  return 1;
}

char Banana::state() {
  switch (CurState) {
    case E_WAIT:
    case E_BLINK:
      CurFrame = 0;
      if (StateCount > (CurState == E_WAIT ? WaitTicks : BlinkTicks)) {
        changeTarget();
        CurState = E_SETOFF;
        StateCount = 0;
      } else {
        StateCount += 1;
      }
      break;
    case E_SETOFF:
    case E_STOP:
      // Counts 0 to 10 give frames 0, 1 and 2 when setting off, 12, 13 and 14 when stopping.
      CurFrame = (StateCount / 4) % 3 + (CurState == E_STOP ? 12 : 0);
      StateCount += 1;
      if (StateCount > SetOffTicks) {
        CurState = CurState == E_STOP ? E_WAIT : E_SLIDE;
        StateCount = 0;
      }
      break;
    case E_SLIDE: slide(); break;
    case E_TURN: turn(); break;
    case E_FLUNG: flung(); break;
    case E_FALL: return fall();
    default: break;
  }
  return 1;
}

void Banana::slide() {
  CurFrame = (StateCount / 2) % 7 + 4;
  MoveX = WalkSpeedX;
  MoveY = WalkSpeedY;
  const int floor = floorAhead(*this, {MoveX, MoveY});
  // With Z 20 a floor from 14 to 26 is followed up or down; anything else blocks the slide before
  // the step is taken.
  if (floor < Z - StepLimit || floor > Z + StepLimit) {
    MoveX = MoveY = 0;
    StateCount = 0;
    CurState = (rand() & 1) ? E_TURN : E_STOP;
    return;
  }
  Z = FloorHeight = floor;
  const Realactor* t = heroTarget(Partner);
  if (t == nullptr) {
    StateCount += 1;
    return;
  }
  // Frame 10 comes at counts 82, 83, 96, 97 and so on; one in four values of X + StateCount lets
  // the chance pass by.
  if (StateCount > 80 && CurFrame == 10 && ((X + StateCount) & 3) != 0 && Z == t->Z) {
    if (X - 50 < t->X && t->X < X + 50) {
      CurState = E_STOP;
      StateCount = 0;
      return;
    }
    // There is no return here: the range test below may still re-aim, and turn() then starts from
    // the new heading.
    CurState = E_TURN;
  }
  if (StateCount > 20 && (X - 100 > t->X || X + 100 < t->X || Y - 50 > t->Y || Y + 50 < t->Y)) {
    changeTarget();
    StateCount = 0;
  }
  StateCount += 1;
}

void Banana::turn() {
  CurFrame = 4;
  const int h = levelTurn(*this, BananaAccel, Heading);
  if (h < 0) {
    CurState = E_STOP;
  } else {
    Heading = h;
    WalkSpeedX = BananaAccel[static_cast<std::size_t>(h)].x;
    WalkSpeedY = BananaAccel[static_cast<std::size_t>(h)].y;
    Flip = WalkSpeedX <= 0 ? 1 : 0;
    CurState = E_SLIDE;
  }
  StateCount = 0;
  MoveX = MoveY = 0;
}

void Banana::startFall(int index) {
  CurState = E_FALL;
  ReturnState = E_FLUNG;
  FallIndex = index;
}

void Banana::flung() {
  CurFrame = FlungFrame + StateCount;
  Z -= frameRise(EnemyFrameSet::Set7, CurFrame);
  if (StateCount == 0) Landed = 0;
  MoveX = frameStepX(EnemyFrameSet::Set7, CurFrame, Flip);
  int floor = getZHeight((FixedX + MoveX) >> 8, Y);
  if (floor > Z) {
    // A wall ahead: it bounces back the other way.
    MoveX = 0;
    Flip = Flip == 1 ? 0 : 1;
    floor = getZHeight(X, Y);
  }
  FloorHeight = floor;
  if (!Landed) {
    // For counts 0 to 9 landing is not tested, since a banana barely off its floor would count as
    // landed at once.
    if (StateCount <= RiseTicks) {
      StateCount += 1;
    } else if (floor >= Z) {
      // Landing early skips the rest of the flight: from count 15 it jumps to 23, frame 39.
      StateCount = LieFrom;
      Landed = 1;
      Z = floor;
    } else if (StateCount == FlightEnd) {
      startFall(7);
    } else {
      StateCount += 1;
    }
    return;
  }
  if (floor < Z) {
    startFall(0);  // the floor gave way under it
  } else if (StateCount > LieTicks) {
    CurState = E_BLINK;
    StateCount = 0;
  } else {
    StateCount += 1;
  }
}

char Banana::fall() {
  Z += movZEnemyFall(FallIndex);
  const int floor = getZHeight(X, Y);
  FloorHeight = floor;
  if (floor >= Z) {
    CurState = ReturnState;
  } else if (Y - Z + BaseHeight > ViewY + 300) {
    return 0;
  } else {
    FallIndex += 1;
  }
  return 1;
}

char Banana::scanAttack() {
  for (int n = 1; n <= 2; ++n) {
    Player* h = liveHero(n);
    if (h == nullptr || (h->Attribute & 1) == 0) continue;
    if (std::abs(Y - h->Y) >= HalfDepth + h->HalfDepth || std::abs(X - h->X) >= HalfWidth + h->HalfWidth) continue;
    if (Z != h->Z) continue;
    h->setBodyAttacked(4, 19);
    Partner = h;
    return 1;
  }
  return 0;
}

void Banana::show() {
  // Hidden for four ticks, shown for four, shadow included.
  if (CurState == E_BLINK && (StateCount & 4) == 0) return;
  showFixedShadow(*this, 257, 11, 9);
  showEnemyFrame(EnemyFrameSet::Set7, Flip, X, Y + BaseHeight - Z, CurFrame);
}

/*
 * Launches six pieces onto EffectList from a dying hero's position and moves them until they are
 * spent. Each piece class only hands its own constants to the shared step and draw. A step settles
 * the sideways move against the height map first, then the height and any landing, and commits the
 * position last. It returns 0 when the piece is finished.
 */
#include "heroes/hits/death_debris.h"

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "world/effects/bursts.h"

namespace {

constexpr BounceKind Punch1 = {{2575, 2690}, 8, 15, 263, -10, true, true};
constexpr BounceKind Punch2 = {{2583, 2698}, 8, 15, 263, -10, true, true};
constexpr BounceKind Foot1 = {{2591, 2706}, 12, 19, 257, -11, false, true};
constexpr BounceKind Foot2 = {{2603, 2718}, 12, 19, 257, -11, false, true};
constexpr BounceKind Eye = {{2615, 2730}, 7, 27, 265, -8, true, false};

// Below this height a piece has left the world.
constexpr int WorldBottom = 120;

struct Launch {
  int dy, dz, launch, speedX, speedY, dirX, dirY;
};

template <class Piece>
void launchPiece(char who, const Realactor& a, const Launch& l)
{
  EffectList.addActor(new Piece(who, a.X, a.Y + l.dy, a.Z + l.dz, l.launch, l.speedX, l.speedY, l.dirX, l.dirY));
}

void createBounce(char who, Realactor* a)
{
  // Per piece: facing left, facing right.
  const bool left = a->Flip == 1;
  launchPiece<Punchbounce1>(who, *a, left ? Launch{3, 20, 11, 360, 32, -1, -1} : Launch{3, 20, 9, 484, 50, -1, 1});
  launchPiece<Punchbounce2>(who, *a, left ? Launch{-3, 20, 9, 484, 50, 1, 1} : Launch{-3, 20, 11, 360, 32, 1, -1});
  launchPiece<Footbounce1>(who, *a, left ? Launch{2, 0, 10, 380, 40, -1, 1} : Launch{2, 0, 12, 420, 32, -1, -1});
  launchPiece<Footbounce2>(who, *a, left ? Launch{-2, 0, 12, 420, 32, 1, -1} : Launch{-2, 0, 10, 380, 40, 1, 1});
  launchPiece<Eyebounce>(who, *a, left ? Launch{1, 40, 11, 250, 20, 1, -1} : Launch{1, 40, 9, 250, 16, -1, 1});
  launchPiece<Eyebounce>(who, *a, left ? Launch{-1, 40, 9, 300, 16, 1, 1} : Launch{-1, 40, 11, 300, 20, -1, -1});
}

}  // namespace

// StateCount starts at 1 because 0 would count as a pause tick in step.
Bounce::Bounce(char who, int x, int y, int z, int launch, int speedX, int speedY, int dirX, int dirY)
    : Z(z), DirX(dirX), DirY(dirY), SpeedX(speedX), SpeedY(speedY), BoundPower(launch), FixedX(x * 256),
      FixedY(y * 256), FloorHeight(getZHeight(x, y)), Who(who)
{
  X = x;
  Y = y;
  StateCount = 1;
  CurFrame = who == 1 ? 61 : 29;
}

char Bounce::step(const BounceKind& kind)
{
  // Every ninth count is a pause: the piece keeps its place and frame, and only the counter
  // advances.
  if (StateCount % 9 == 0) {
    ++StateCount;
    return 1;
  }
  CurFrame = kind.firstFrame[Who == 1 ? 0 : 1] + Spin % kind.spinCycle;
  MoveX = DirX * SpeedX;
  MoveY = DirY * SpeedY;
  if (Z < WorldBottom)
    return 0;
  // A piece too weak for another bounce leaves its puff here, whereas one below WorldBottom has
  // already ended without one.
  if (BoundPower < 2) {
    EffectList.addActor(new EffectDieSmall(X, Y, BaseHeight + Y - Z - 4));
    return 0;
  }
  // The speed drops by one a tick, so the piece rises, hangs for a tick at zero and then falls
  // ever faster.
  BoundSpeed = BoundPower - BoundTime;
  // X is tried alone first. If it is blocked, MoveX is already zero in the second test, so a
  // failure there can only come from Y.
  if (getZHeight(asr8(FixedX + MoveX), Y) > Z) {
    MoveX = 0;
    DirX = -DirX;
  }
  int h = getZHeight(asr8(FixedX + MoveX), asr8(FixedY + MoveY));
  if (h > Z) {
    MoveY = 0;
    DirY = -DirY;
    h = getZHeight(X, Y);
  }
  FloorHeight = h;
  Z += BoundSpeed;
  if (BoundSpeed < 0) {
    ++BoundFallCount;
    if (h >= Z) {
      Z = h;
      // The descent ticks become the next launch power. BoundTime is raised to 1 below, so on a
      // flat floor a power of 13 climbs 12 + 11 + ... + 1 = 78 and takes 12 ticks to come down.
      // Each later bounce therefore loses one.
      BoundPower = BoundFallCount;
      BoundTime = 0;
      BoundFallCount = 0;
      // MoveX was computed earlier, so the turn affects the spin at once but the travel only from
      // the next tick.
      if (kind.reversesOnLanding && Spin % 2 == 0)
        DirX = -DirX;
    }
  }
  ++BoundTime;
  Spin += DirX;
  // A negative remainder would pick a frame before firstFrame. For a fist the wrap value 15 gives
  // 15 % 8 = 7, the last frame of its cycle.
  if (Spin < 0)
    Spin = kind.spinWrap;
  FixedX += MoveX;
  FixedY += MoveY;
  X = asr8(FixedX);
  Y = asr8(FixedY);
  ++StateCount;
  return 1;
}

void Bounce::draw(const BounceKind& kind) const
{
  const int flicker = kind.shadowFlickers ? (StateCount & 1) : 0;
  // The shadow is drawn at the floor's height and the piece at Z, so the gap between them shows
  // how high it flies.
  putSprite(X + kind.shadowDX + flicker, BaseHeight + Y - FloorHeight - 4, 4, kind.shadowSprite + (StateCount & 1));
  (Who == 1 ? showPlayer1Frame : showPlayer2Frame)(X, BaseHeight + Y - Z, CurFrame);
}

#define ZINDLE_BOUNCE_METHODS(Class, kind)               \
  char Class::process() { return step(kind); }           \
  void Class::show() { draw(kind); }
ZINDLE_BOUNCE_METHODS(Punchbounce1, Punch1)
ZINDLE_BOUNCE_METHODS(Punchbounce2, Punch2)
ZINDLE_BOUNCE_METHODS(Footbounce1, Foot1)
ZINDLE_BOUNCE_METHODS(Footbounce2, Foot2)
ZINDLE_BOUNCE_METHODS(Eyebounce, Eye)

void createCPUBounce(Realactor* a) { createBounce(1, a); }
void createFANBounce(Realactor* a) { createBounce(2, a); }

/*
 * Flies a snowball as an item with three phases: fly moves it and looks for a hero, a wall or the
 * ground, and the two ending phases play their frames until process returns 0. Each phase only
 * adds to MoveX; process then applies it to FixedX, clears it and derives X, so a phase must not
 * write X itself. StateCount is the clock of the current phase and restarts at every change.
 */
#include "enemies/snow/snow_ball.h"

#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/hero_targets.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"

namespace {

constexpr int Throw = 1280;    // 5 pixels a tick
constexpr int Cruise = 512;    // it slows down to about 2 pixels a tick
constexpr int Braking = 15;
constexpr int ShadowSprite = 267;
constexpr int Reach = 11;      // the ball's half size, in x and in rows

}  // namespace

SnowBall::SnowBall(int x, int y, int z, char facing) {
  X = x;
  Y = y;
  FixedX = x * 256;
  Flip = facing;
  FloorHeight = z != 0 ? z : getZHeight(x, y);
  Z = FloorHeight + 30;
  CurFrame = 1585;
  CurState = Phase;  // never taken for a pick-up
  SpeedX = facing != 0 ? -Throw : Throw;
}

bool SnowBall::touches(const Realactor& hero) const {
  const auto inDepth = [&hero](int y) { return y >= hero.Y - hero.HalfDepth && y <= hero.Y + hero.HalfDepth; };
  if (!inDepth(Y - 2) && !inDepth(Y + 2)) return false;
  if ((hero.Attribute & 1) == 0) return false;
  // Heights are compared as screen rows, where smaller is higher. With feet at row 200 and a body
  // of 60, the ball's row must be above 129, and below 189 when flying right or 211 when flying
  // left.
  const int row = Y - Z;
  const int feet = hero.Y - hero.Z;
  if (!(feet - hero.BodyHeight < row + Reach)) return false;
  // Flying right it must clear the feet by more than its size; flying left it may come in lower.
  if (!(Flip == 1 ? row - Reach < feet : row + Reach < feet)) return false;
  const auto inWidth = [&hero](int x) { return x > hero.X - hero.HalfWidth && x < hero.X + hero.HalfWidth; };
  return inWidth(X - Reach) || inWidth(X + Reach);
}

bool SnowBall::fly() {
  CurFrame = 1585;
  MoveX += SpeedX;
  if (StateCount > 20) {
    // From 1280 it takes 52 steps of 15 to get under 512, so the speed settles at 500.
    if (SpeedX > Cruise) SpeedX -= Braking;
    if (SpeedX < -Cruise) SpeedX += Braking;
  }
  // Counted from 0, the odd ticks 1 to 19 lift it by 10, to 40 above the floor it started over.
  if (StateCount < 20 && (StateCount & 1) != 0) Z += 1;
  if (StateCount > 30) Z -= 1;
  for (int n = 1; n <= 2; ++n) {
    Player* hero = liveHero(n);
    if (hero == nullptr || !touches(*hero)) continue;
    hero->setAttacked(4, Flip, 74);
    Phase = Bursting;
    StateCount = 0;
    return true;
  }
  // This tick's move is not in X yet, so the floor is probed where the ball is about to be. A pit
  // never stops it.
  const int probe = getZHeight(X + (MoveX >> 8), Y);
  if (probe > Z && probe != ZHeightPit) {
    MoveX = 0;
    StateCount = 0;
    // Sinking goes one pixel at a time, so level ground shows up just one above Z and splashes;
    // anything higher is a wall.
    Phase = probe <= Z + 1 ? Splashing : Bursting;
    return true;
  }
  FloorHeight = probe;
  if (X < ViewX - 30 || X > ViewX + 350) return false;
  ++StateCount;
  return true;
}

char SnowBall::process() {
  switch (Phase) {
    case Flying:
      if (!fly()) return 0;
      break;
    case Bursting:
      CurFrame = 1585 + StateCount;
      MoveX += Flip == 1 ? -256 : 256;
      if (StateCount > 9) return 0;
      ++StateCount;
      break;
    default:
      CurFrame = 1597 + StateCount / 2;
      if (StateCount > 14) return 0;
      ++StateCount;
      break;
  }
  CurState = Phase;
  // The fraction stays in FixedX, so a speed of 500 really covers nearly 2 pixels a tick.
  FixedX += MoveX;
  MoveX = 0;
  X = FixedX >> 8;
  return 1;
}

void SnowBall::show() {
  if (Phase == Flying) putSprite(X, BaseHeight + Y - FloorHeight - 2, 4, ShadowSprite + (StateCount & 1));
  showEnemyFrame(EnemyFrameSet::Set3, Flip, X, BaseHeight + Y - Z, CurFrame);
}

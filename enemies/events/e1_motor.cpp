/*
 * Moves a flying prop through numbered states and draws it above a shadow on the floor. Outside a
 * pause process runs the current state, whose helpers set height and move; it then takes an order
 * waiting in NextState and adds the move to the 8.8 position. State 2 runs on by itself through 5
 * and 1 to 3, while 2, 4 and 6 are entered only through NextState.
 */
#include "enemies/events/e1_motor.h"

#include <algorithm>

#include "engine/files/frames.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "enemies/enemy_info.h"
#include "heroes/player.h"

namespace {

constexpr char ShadowBank = 4;
constexpr char Untouchable = 4;
constexpr char MarkedBit = 16;

}  // namespace

E1_MOTOR::E1_MOTOR(int x, int y, int slot)
{
  X = x;
  Y = y;
  FixedX = x << 8;
  FixedY = y << 8;
  CurState = OldState = 3;
  NextState = 0;
  Flip = 1;
  WalkSpeedX = 128;
  WalkSpeedY = 96;
  Z = FloorHeight = getZHeight(x, y);
  Attribute = Untouchable;
  InAir = 1;
  CurFrame = 760;
  FootHalfWidth = 8;
  if (slot != 0) {
    InfoSlot = slot;
    registerEnemyInfo(slot, this);
    Respawner = nullptr;
  }
}

void E1_MOTOR::change(char state)
{
  OldState = CurState;
  CurState = state;
  StateTime = 0;
}

void E1_MOTOR::hover()
{
  // The sixteen changes add up to 0, so a full round of 64 ticks brings Z back to where it began.
  if (StateTime % 4 == 0)
    Z += MoveHeight[(StateTime / 4) % 16];
}

void E1_MOTOR::flyToTarget()
{
  if (X == TargetX && Y == TargetY) {
    change(3);
    return;
  }
  // Two pixels a frame across, one in depth; the last step is only what is left, so that the
  // motor lands on the point rather than swinging round it.
  MoveX = std::clamp(TargetX - X, -2, 2) * 256;
  MoveY = std::clamp(TargetY - Y, -1, 1) * 256;
  if (MoveX != 0)
    Flip = MoveX < 0 ? 1 : 0;
  getHeightXY();
  if (canMoveinAir() == 0) {
    MoveX = MoveY = 0;
    getHeight();
  }
  FloorHeight = FloorProbe[1];
}

char E1_MOTOR::flyOff()
{
  // The climb speeds up: nothing on ticks 0 and 1, 1 pixel on ticks 2 and 3, 2 pixels on ticks 4
  // and 5.
  Z += StateTime / 2;
  getHeightXY();
  FloorHeight = FloorProbe[1];
  const int row = Y - Z + BaseHeight;
  if (row < ViewY - 40 || row > ViewY + 240) {
    reportEnemyInfo(InfoSlot, 1);
    if (ENEMYINFO* slot = enemyInfoSlot(InfoSlot))
      slot->actor = nullptr;
    return 0;
  }
  return 1;
}

char E1_MOTOR::process()
{
  if (PauseFlag == 0) {
    Attribute = Untouchable;
    const char state = CurState;
    const int t = StateTime;
    switch (state) {
      case 3:
        CurFrame = 869 + t % 16;
        hover();
        break;
      case 4:
        CurFrame = 886 + t % 48;
        hover();
        break;
      case 2:
        CurFrame = 760 + t % 108;
        // Frames above 832 begin at t = 73, so by t = 107 it has risen 35 pixels.
        if (CurFrame > 832) {
          InAir = 1;
          ++Z;
        }
        if (t > 106)
          change(5);
        break;
      case 5:
        CurFrame = 935 + t % 24;
        if (t > 22)
          change(1);
        break;
      case 1:
        CurFrame = 960 + t % 8;
        flyToTarget();
        break;
      case 6:
        CurFrame = 960 + t % 8;
        if (flyOff() == 0)
          return 0;
        break;
      default: break;
    }
    // A change has already set StateTime to 0, and the new state must start at tick 0, not 1.
    if (CurState == state)
      ++StateTime;
  }
  // This stands after the state's work and outside the pause test, so an order wins over a change
  // made this tick and is taken even while paused.
  if (NextState != 0) {
    CurState = NextState;
    NextState = 0;
    StateTime = 0;
  }
  FixedX += MoveX;
  FixedY += MoveY;
  MoveX = MoveY = 0;
  FixedY = std::min(FixedY, (MapYSize * 16 - 10) << 8);
  X = FixedX >> 8;
  Y = FixedY >> 8;
  ++StateCount;
  Attribute |= MarkedBit;
  return 1;
}

void E1_MOTOR::show()
{
  const int d = Z - FloorHeight;
  if (d < 110) {
    // A motor 35 above the floor gets step 2 and so sprite 251 or 252, by the low bit of
    // StateCount.
    const int step = d < 10 ? 0 : d < 30 ? 1 : d < 50 ? 2 : d < 70 ? 3 : d < 90 ? 4 : 5;
    const int x = Flip != 0 ? X - 17 + step : X - 13 + step;
    putSprite(x, Y - FloorHeight + BaseHeight - 2, ShadowBank, 247 + 2 * step + (StateCount & 1));
  }
  if (Flip != 0)
    showFlipEventFrame(X, Y - Z + BaseHeight, CurFrame);
  else
    showEventFrame(X, Y - Z + BaseHeight, CurFrame);
}

/*
 * Runs a piece of litter through rest, kicked flight and settling. process() picks the state, and
 * in the moving states flight() turns one curve entry into a step and a new height; the step is
 * added to the 8.8 position once, after the switch, and then cleared. scanWind() supplies the kick
 * kind, direction and depth drift that flight() uses on later ticks. A new piece starts out
 * settling, so it has to meet the floor before it can rest.
 */
#include "objects/machines/trash.h"

#include <algorithm>
#include <cstdlib>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "objects/machines/trash_curves.h"
#include "world/stage_state.h"

namespace {

constexpr int LookFrames = 430;
constexpr int LandingReach = 70;  // heights above the floor in which a flight can land or be re-kicked
constexpr int LostHeight = 200;

}  // namespace

Trash1::Trash1(int x, int y, int look, char flip)
    : FixedX(x << 8), FixedY(y << 8), Height(BaseHeight), Floor(BaseHeight), LookOffset(look * LookFrames) {
  X = x;
  Y = y;
  Flip = flip;
  StateCount = x - y + look;
}

void Trash1::flight(const short* xs, const short* ys, int n) {
  int i = Ticks % n;
  StepX = xs[i] * 256;
  if (Flip) StepX = -StepX;
  StepY = Drift;
  Height += ys[i];
  // The floor is sampled where the step would lead, in whole pixels, before anything moves.
  // process() adds the step only later, so clearing it here is enough to hold the trash back.
  int f = getZHeight((FixedX + StepX) >> 8, (FixedY + StepY) >> 8);
  if (f > Height) {
    // A wall: the trash stops where it is but keeps following its height curve.
    StepX = StepY = 0;
    f = getZHeight(X, Y);
  }
  Floor = f;
}

void Trash1::endFlight(int lastTick) {
  // With 79 curve entries and lastTick 77, tick 78 still plays the last entry and then hands over
  // to settling; one tick more and the index would wrap to the start.
  if (Ticks > lastTick) {
    State = 5;
    Ticks = 0;
  } else {
    ++Ticks;
  }
}

char Trash1::scanWind() {
  // d is the depth reach, 20 at first and narrowed to the distance of each pusher found, so a
  // later one replaces it only when strictly nearer. A pusher in the same row makes d 0, which
  // closes the window for those that follow.
  int d = 20;
  auto push = [&](const Realactor& pusher, char kind) {
    Kick = kind;
    d = std::abs(Y - pusher.Y);
    Flip = pusher.Flip;
    Drift = pusher.MoveY / 4;
  };
  const Player* heroes[2] = {CPUIsLive ? static_cast<const Player*>(PlayerCPUPTR) : nullptr,
                             FANIsLive ? static_cast<const Player*>(PlayerFANPTR) : nullptr};
  for (const Player* hero : heroes) {
    if (hero == nullptr) continue;
    if (X - 5 < hero->X && hero->X < X + 20 && Y - d < hero->Y && hero->Y < Y + d &&
        (hero->CurState == 2 || hero->CurState == 18))
      push(*hero, hero->CurState == 2 ? 1 : 2);
  }
  for (const Realactor* e = EnemyList.head; e != nullptr; e = e->next) {
    if (e->X == X && Y - d < e->Y && e->Y < Y + d && e->CurState >= 30 && e->CurState <= 32)
      push(*e, e->CurState == 31 ? 2 : 1);
  }
  return d == 0 ? 0 : 1;
}

char Trash1::process() {
  switch (State) {
    case 1:
      CurFrame = (Ticks / 4) % 14;
      Moving = 0;
      if (getZHeight(X, Y) < Height) {
        State = 5;
        Ticks = 0;
      }
      if (scanWind() == 1 && Kick != 0) {
        State = Kick == 1 ? 3 : 4;
        Ticks = 0;
        Kick = 0;
      }
      ++Ticks;
      break;
    case 3:
      CurFrame = 20 + Ticks % 79;
      Moving = 1;
      flight(MovxTRASHWALK, MovyTRASHWALK, 79);
      if (Ticks >= 15 && Height - Floor < LandingReach) {
        if (Floor >= Height) {
          State = 5;
          Ticks = 0;
          Height = Floor;
        } else if (scanWind() == 1 && Kick == 2) {
          Ticks = 0;
          Kick = 0;
        }
      }
      endFlight(77);
      break;
    case 4:
      CurFrame = 110 + Ticks % 50;
      Moving = 1;
      flight(MovxTRASHRUN, MovyTRASHRUN, 50);
      if (Ticks >= 15 && Height - Floor < LandingReach && scanWind() == 1 && Kick == 2) {
        State = 3;
        Ticks = 0;
        Kick = 0;
      }
      endFlight(48);
      break;
    default:
      CurFrame = 160 + Ticks % 188;
      Moving = 1;
      flight(MovxTRASHRUNDOWN, MovyTRASHRUNDOWN, 188);
      if (Height - Floor < LandingReach && scanWind() == 1 && Kick == 2) {
        State = 3;
        Ticks = 0;
        Kick = 0;
      } else if (Floor >= Height) {
        State = 1;
        Ticks = 0;
        Height = Floor;
      } else {
        ++Ticks;
      }
      break;
  }
  FixedX += StepX;
  FixedY += StepY;
  if (!Moving && ConveyerFlag) {
    int c = static_cast<unsigned char>(getAttrConvey(X, Y));
    if (c != 0) {
      // The low four bits give the direction, +X, -X, +Y and -Y, and the high four the speed. 0x12
      // gives s = 16 * 4 = 64 in 8.8, so the trash goes left a quarter of a pixel per tick.
      int s = (c & 0xF0) * 4;
      FixedX += ((c & 1) - (c & 2) / 2) * s;
      FixedY += ((c & 4) / 4 - (c & 8) / 8) * s;
    }
  }
  StepX = StepY = 0;
  FixedY = std::min(FixedY, (MapYSize * 16 - 10) << 8);
  X = FixedX >> 8;
  Y = FixedY >> 8;
  ++StateCount;
  return Height >= LostHeight;
}

void Trash1::show() {
  int shadowRow = Y - Floor + BaseHeight - 2;
  if (StateCount & 1)
    putSprite(X - 5, shadowRow, 4, 263);
  else
    putSprite(X - 4, shadowRow, 4, 264);
  if (Flip)
    showFlipTrashFrame(X, Y - Height + BaseHeight, CurFrame + LookOffset);
  else
    showTrashFrame(X, Y - Height + BaseHeight, CurFrame + LookOffset);
}

/*
 * Lets each hero's landing on a tiled floor decide what that tile does: light up, or drop from
 * under the hero. Each tick process runs a fixed chain: a hero above the floor is armed, its next
 * touch of the ground is turned into a tile by land, and judge then plays that tile's timed steps.
 * The per-hero arrays carry this state from tick to tick, while the block heights hold the floor
 * itself. Once the goal test passes, solve moves the heroes and starts the next scene, and process
 * returns 0.
 */
#include "scripts/stage3_event/glass_room.h"

#include "engine/files/frames.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/stage3_event/event_stage.h"
#include "scripts/stage3_event/meeting_room.h"

namespace {

constexpr int ShareHeight = 650;
constexpr int GoalCol = 4, GoalRow = 0;
constexpr int GlassSound = 98;
constexpr int MeetingX = 1430, MeetingY = 390;
constexpr int MeetingViewX = 1080, MeetingViewY = 200;

bool insideGrid(int c, int r) { return c >= 0 && c < GlassColumns && r >= 0 && r < GlassRows; }

void setTile(int c, int r, int height) { changeGlassFloor(GlassX(c), GlassY(r), height); }

// Lights the tile (c, r) when it lies in the grid and has glass.
void lightNeighbour(int c, int r)
{
  // The grid test has to come first, as glassType checks nothing: (-1, 1) would read index 8, the
  // last tile of row 0.
  if (!insideGrid(c, r) || glassType(c, r) == 0) return;
  EffectList.addActor(new GlassFloor(GlassX(c), 0, GlassY(r), glassType(c, r), 3));
}

// The one column (row) whose landing window holds the position, or -1 in a gap between windows.
int windowIndex(int v, int count, int (*corner)(int), int before, int after)
{
  // The windows are narrower than the step between tiles, so no two overlap. Column 1 has its
  // corner at 96 and takes x 88 to 136, column 2 starts at 152, and 137 to 151 gives -1.
  for (int i = 0; i < count; ++i)
    if (corner(i) - before <= v && v <= corner(i) + after) return i;
  return -1;
}

}  // namespace

void changeGlassFloor(int x, int y, int height)
{
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) changeBlockZHeight(x + 8 * i, y + 8 * j, height, 1);
}

CtrRoom_St3::CtrRoom_St3()
{
  for (int r = 0; r < GlassRows; ++r)
    for (int c = 0; c < GlassColumns; ++c)
      if (glassType(c, r) != 0) setTile(c, r, GlassHeight);
}

void CtrRoom_St3::land(int i, int x, int y)
{
  const int c = windowIndex(x, GlassColumns, GlassX, 8, 40);
  const int r = windowIndex(y, GlassRows, GlassY, 4, 20);
  // In a gap Seek stays 1, so the lookup is tried again on the next tick.
  if (c < 0 || r < 0) return;
  Seek[i] = 0;
  Fresh[i] = 1;
  const bool same = c == Col[i] && r == Row[i];
  PrevCol[i] = Col[i];
  PrevRow[i] = Row[i];
  Col[i] = c;
  Row[i] = r;
  // Starting at 1 skips the colour test in judge. NextKind has already moved past an accepted
  // tile's colour, so without this a hop on the spot would break it.
  TileTicks[i] = same ? 1 : 0;
}

// Seek, Fresh and TileTicks stay the hero's own, so a copied tile does not start a new judging.
void CtrRoom_St3::share(int to, int from)
{
  NextKind[to] = NextKind[from];
  PrevCol[to] = PrevCol[from];
  PrevRow[to] = PrevRow[from];
  Col[to] = Col[from];
  Row[to] = Row[from];
}

void CtrRoom_St3::judge(int i)
{
  const int c = Col[i], r = Row[i];
  const char k = glassType(c, r);
  // A wrong tile ends its judging here: it is not lit, NextKind keeps its value, and Fresh at 0
  // lets process raise the tile again.
  if (TileTicks[i] == 0 && k != NextKind[i]) {
    setTile(c, r, BrokenGlassHeight);
    Fresh[i] = 0;
  }
  if (TileTicks[i] == 1) {
    playSound(GlassSound);
    if (k != 0) {
      EffectList.addActor(new GlassFloor(GlassX(c), 0, GlassY(r), k, 7));
      EffectList.addActor(new GlassFloor2(GlassX(c), 0, GlassY(r)));
      // Worked out from the tile's own colour, so landing on it twice gives the same answer: 1
      // gives 2, 2 gives 3, 3 gives 1.
      NextKind[i] = static_cast<char>(k == 3 ? 1 : k + 1);
    }
  }
  // The light spreads outwards: the four sides at tick 7, the four corners at tick 10, which also
  // ends the judging.
  if (TileTicks[i] == 7) {
    lightNeighbour(c - 1, r);
    lightNeighbour(c, r - 1);
    lightNeighbour(c, r + 1);
    lightNeighbour(c + 1, r);
  }
  if (TileTicks[i] == 10) {
    lightNeighbour(c - 1, r - 1);
    lightNeighbour(c - 1, r + 1);
    lightNeighbour(c + 1, r - 1);
    lightNeighbour(c + 1, r + 1);
    Fresh[i] = 0;
  }
  TileTicks[i] += 1;
}

void CtrRoom_St3::solve()
{
  SBSTOP();
  SBPLAY();
  // The whole fade, 101 steps, runs inside this one call, and the heroes and the view are moved
  // after it.
  for (int n = 100; n >= 0; --n) {
    fadeInOutBlack(n);
    delay(2);
  }
  for (int n = 1; n <= 2; ++n) {
    const ScriptHero h = hero(n);
    if (!h.isLive()) continue;
    // Positions are stored times 256 here: 1430 becomes 366080.
    h.object->FixedX = MeetingX * 256;
    h.object->FixedY = MeetingY * 256;
    h.object->Flip = 0;
  }
  ViewX = MeetingViewX;
  ViewY = MeetingViewY;
  NowRoom = 1;
  EffectList.addActor(new Event3control1(1, 2, 3, 4, 5, 6, 7));
}

char CtrRoom_St3::process()
{
  const ScriptHero heroes[2] = {hero(1), hero(2)};
  int x[2] = {0, 0}, y[2] = {0, 0};
  for (int i = 0; i < 2; ++i)
    if (heroes[i].isLive()) {
      x[i] = heroes[i].object->X;
      y[i] = heroes[i].object->Y;
    }

  for (int i = 0; i < 2; ++i) {
    // The test is strict: a hero at exactly 600 is not armed, one at 601 is.
    if (!heroes[i].isLive() || heroes[i].object->Z <= GlassHeight) continue;
    Seek[i] = 1;
    // A tile that gave way under the hero is back for its landing.
    if (Fresh[i] == 0) setTile(Col[i], Row[i], GlassHeight);
  }
  for (int i = 0; i < 2; ++i)
    if (heroes[i].isLive() && heroes[i].object->InAir == 0 && Seek[i] == 1) land(i, x[i], y[i]);
  // A hero high above the floor has lost its own way: it takes over its partner's.
  if (heroes[0].isLive() && heroes[1].isLive()) {
    // With both heroes above 650, hero 1 takes hero 2's record and the second call copies the same
    // values back.
    if (heroes[0].object->Z > ShareHeight) share(0, 1);
    if (heroes[1].object->Z > ShareHeight) share(1, 0);
  }
  for (int i = 0; i < 2; ++i)
    if (Fresh[i] == 1) judge(i);
  for (int i = 0; i < 2; ++i)
    if (Col[i] == GoalCol && Row[i] == GoalRow)
      for (int gx = 288; gx <= 328; gx += 8)
        for (int gy : {124, 132}) changeBlockZHeight(gx, gy, GlassHeight, 1);
  for (int i = 0; i < 2; ++i) {
    if (!heroes[i].isLive()) continue;
    if (286 < x[i] && x[i] < 336 && 100 < y[i] && y[i] < 140) {
      // A jump inside the strip leaves AtGoal as it is; stepping outside clears it.
      if (heroes[i].object->InAir == 0) AtGoal[i] = 1;
    } else {
      AtGoal[i] = 0;
    }
  }

  const bool one = heroes[0].isLive(), two = heroes[1].isLive();
  // With no live hero both sides of the last test are false, so the room stays unsolved.
  const bool solved = one && two ? AtGoal[0] == 1 && AtGoal[1] == 1 : (one && AtGoal[0] == 1) || (two && AtGoal[1] == 1);
  if (!solved) return 1;
  solve();
  return 0;
}

GlassFloor::GlassFloor(int x, int, int y, int kind, int period)
    : DrawY(y + 12), Period(period), Kind(static_cast<char>(kind))
{
  X = x + 16;
  Y = 3;
  CurFrame = (Kind - 1) * 10;
}

char GlassFloor::process()
{
  CurFrame = (Kind - 1) * 10 + StateCount / Period;
  // With a period of 7 the last count is 27, and 27 / 7 = 3 is still the fourth picture of this
  // colour.
  if (StateCount > 4 * Period - 2) return 0;
  StateCount += 1;
  return 1;
}

void GlassFloor::show() { showBackFrame(X, DrawY, CurFrame); }

GlassFloor2::GlassFloor2(int x, int, int y) : DrawY(y + 12)
{
  X = x + 16;
  Y = 1;
  CurFrame = 30;
}

char GlassFloor2::process()
{
  CurFrame = 30 + StateCount / 2;
  if (StateCount > 12) return 0;
  StateCount += 1;
  return 1;
}

void GlassFloor2::show() { showBackFrame(X, DrawY, CurFrame); }

// The glass-floor room of stage 3's event stage: a floor of coloured glass tiles that the heroes
// cross by stepping on the colours in the cycle 1, 2, 3, 1, ... A tile stepped on in the cycle
// lights up with its neighbours; one stepped on out of it gives way. When every live hero stands
// in the goal strip, the heroes are moved into the meeting room and its scene starts.
#pragma once

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"

constexpr int GlassColumns = 9, GlassRows = 7;
constexpr int GlassHeight = 600, BrokenGlassHeight = 1;
// Tile corners: column c at x GlassX(c), row r at depth GlassY(r).
constexpr int GlassX(int c) { return 32 + 64 * c; }
constexpr int GlassY(int r) { return 140 + 40 * r; }
// Each tile's colour 1 to 3, 0 where there is no glass; row-major, top row first.
inline constexpr char GlassType[GlassColumns * GlassRows] = {
    0, 0, 2, 3, 3, 3, 1, 0, 0,  //
    0, 0, 1, 1, 1, 2, 1, 0, 0,  //
    0, 3, 0, 0, 0, 0, 0, 3, 0,  //
    1, 2, 2, 1, 3, 1, 2, 1, 1,  //
    3, 1, 3, 3, 2, 1, 3, 2, 3,  //
    2, 2, 1, 1, 2, 2, 1, 2, 1,  //
    2, 3, 2, 3, 1, 3, 1, 3, 2,  //
};
constexpr char glassType(int c, int r) { return GlassType[r * GlassColumns + c]; }

// Sets the 12 cells of the tile whose corner is (x, y) to `height`.
void changeGlassFloor(int x, int y, int height);

class CtrRoom_St3 : public Enemycontrol {
 public:
  CtrRoom_St3();
  char process() override;

  // One record per hero: index 0 hero 1, 1 hero 2.
  char Seek[2] = {0, 0};      // 1 once the hero has been above the glass: its next landing is looked up
  char Fresh[2] = {1, 1};     // 1 while the tile landed on is judged and lit
  char NextKind[2] = {2, 2};  // the colour to step on next
  char AtGoal[2] = {0, 0};    // standing on the ground in the goal strip
  int Col[2] = {4, 4}, Row[2] = {6, 6};          // the tile of the last landing
  int PrevCol[2] = {4, 4}, PrevRow[2] = {6, 6};  // the tile of the landing before
  int TileTicks[2] = {0, 0};  // ticks since the last landing, counted while Fresh

 private:
  void land(int i, int x, int y);
  void share(int to, int from);
  void judge(int i);
  void solve();
};

// The light-up of one tile: four pictures of its colour, `period` ticks each.
class GlassFloor : public Effectactor {
 public:
  // Tile corner x, an unused value, tile corner y, the colour, ticks per picture.
  GlassFloor(int x, int unused, int y, int kind, int period);
  char process() override;
  void show() override;

  int DrawY;
  int Period;
  char Kind;
};

// The flash on the tile landed on: pictures 30 to 36 over 13 ticks.
class GlassFloor2 : public Effectactor {
 public:
  GlassFloor2(int x, int unused, int y);
  char process() override;
  void show() override;

  int DrawY;
};

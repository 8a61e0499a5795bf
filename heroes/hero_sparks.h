// The sparks of a hero's own blows that landed: their size grows with the level.
#pragma once

struct HitSpark {
  bool attacked8;  // the electric burst of a kind-73 blow instead of a pang
  int x, y, row;   // y is the sort row (the hero's depth and a little nearer), row the drawing row
  int first, frames;
};

// The spark for a blow of `power` and `kind` at (x, drawing row) by a hero of level row
// `levelRow` (0 to 5, 5 the special level) standing on depth row heroY.
HitSpark hitSpark(int levelRow, int heroY, int x, int drawRow, char power, char kind);

// Appends it to EffectList in hero 1's or hero 2's colours.
void addHitSpark(int heroIndex, const HitSpark& spark);

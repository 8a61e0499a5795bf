// The first boss's arena: a floor of loose plates that lift, shiver and settle when the boss
// lands or charges, four background capacitor groups that hop with it, the arena's breakable
// capacitors and a parallax strip of background tiles.
#pragma once

#include "engine/actors/actors.h"

// A background capacitor group: three sprites of bank 14 that hop for 12 ticks when the floor
// lifts.
class BackCondenser : public Effectactor {
 public:
  BackCondenser(int x, int y, int pictureY, int firstSprite, char row, char layout);
  char process() override;
  void show() override;

  int PictureY;
  int FirstSprite;
  char State = 0;  // 0 at rest, 4 hopping
  int HopY = 0, HopX = 0;
  char Row;
  char Layout;
};

class Boss1Badak : public Effectactor {
 public:
  Boss1Badak();
  char process() override;
  void show() override;

  // 0 at rest; the boss writes 1 or 2 (lift and quake), or 3 (quake only); 4 shivers, 5 settles.
  char floorCommand = 0;
  int columnLift[42] = {};
  int layerClock = 0;
  int layerX[6] = {};
  char layerTile[6] = {};
  BackCondenser* condensers[4] = {};
  char condenserFlags[11] = {};
};

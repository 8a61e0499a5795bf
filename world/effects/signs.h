// Signs in the world: the four breathing arrows over a spot of interest and the flash of an
// electric wall.
#pragma once

#include "engine/actors/actors.h"

// Stays exactly as long as the byte behind `flag` (a stage flag) is non-zero.
class EffectArrowSign : public Effectactor {
 public:
  EffectArrowSign(int x, int y, int row, char* flag);
  char process() override;
  void show() override;

  char* Flag;
  int Row;  // CurFrame holds how far the arrows stand out
};

// Eight pictures of the scenery bank from firstSprite on, one a tick, with the wall's crackle.
class EffectElecWall : public Effectactor {
 public:
  EffectElecWall(int x, int y, int row, int firstSprite, int);
  char process() override;
  void show() override;

  int Row;
  int LastCount = 7;  // CurFrame holds the first sprite
};

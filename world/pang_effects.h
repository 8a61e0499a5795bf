// Effects that play a run of frames once and end: sparks, puffs, blasts and warnings.
#pragma once

#include "engine/actors.h"

class EffectPang : public Effectactor {
 public:
  // frames frames from first on, each shown ticksPerFrame ticks, drawn at the given row; the
  // last frame shows for one tick only.
  EffectPang(int x, int y, int row, int first, int frames, int ticksPerFrame);

  char process() override;
  void show() override;

  int Row;         // drawing row
  int FirstFrame;
  int LastCount;   // ticksPerFrame * (frames - 1)
  int FrameTicks;
};

// A run of frames of the item frame set.
class EffectItemPang : public EffectPang {
 public:
  using EffectPang::EffectPang;
  void show() override;
};

// Effects that play a run of frames once and end: sparks, puffs, blasts and warnings. Each kind
// keeps the base's constructor and timing and only chooses the frame set it draws from.
#pragma once

#include "engine/actors/actors.h"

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

// A run of frames of the boss frame set: a boss's missile bursts.
class EffectBossPang : public EffectPang {
 public:
  using EffectPang::EffectPang;
  void show() override;
};

// Hero 1's hit sparks, from its portrait frame set.
class EffectAttack1Pang : public EffectPang {
 public:
  using EffectPang::EffectPang;
  void show() override;
};

// Hero 2's hit sparks, from its portrait frame set.
class EffectAttack2Pang : public EffectPang {
 public:
  using EffectPang::EffectPang;
  void show() override;
};

// Hero 1's thunder, mirrored when the creator sets Flip.
class EffectThunder1Pang : public EffectPang {
 public:
  using EffectPang::EffectPang;
  void show() override;
};

// A scenery animation that loops for as long as the stage runs; with 0 frames it holds `first`.
// Mirrored when the creator sets Flip.
class EffectBackFrame : public EffectPang {
 public:
  using EffectPang::EffectPang;
  char process() override;
  void show() override;
};

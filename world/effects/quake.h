// Screen shakes: the whole picture is copied EffectViewX rows lower for a few frames, and the
// rows that the shift brings into view at the bottom are painted over.
#pragma once

#include "engine/actors/actors.h"

// Rows by which the picture is shifted this frame; 0 at rest. Every stage start puts it back to
// 0; only the shakes below set it, and of several shakes in one frame the one run last wins.
extern int EffectViewX;

// kind 0 a short, 1 a medium and 2 a long shake, each from its own table of rows per tick.
class EffectQuake : public Effectactor {
 public:
  explicit EffectQuake(char kind);
  char process() override;
  void show() override {}

  char Kind;
};

// A jolt of `strength` rows (at most 4) on the second and third ticks.
class EffectQuake2 : public Effectactor {
 public:
  explicit EffectQuake2(int strength);
  char process() override;
  void show() override {}

  int Strength;
};

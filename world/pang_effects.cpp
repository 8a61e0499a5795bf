/*
 * Plays a run of frames by tick count, process() choosing the frame that show() draws.
 */
#include "world/pang_effects.h"

#include "engine/frames.h"

EffectPang::EffectPang(int x, int y, int row, int first, int frames, int ticksPerFrame)
    : Row(row), FirstFrame(first), LastCount(ticksPerFrame * (frames - 1)), FrameTicks(ticksPerFrame) {
  X = x;
  Y = y;
  CurFrame = first;
  StateCount = 0;
}

char EffectPang::process() {
  CurFrame = FirstFrame + StateCount / FrameTicks;
  // For 2 frames of 3 ticks LastCount is 3, so count 4 ends the run.
  if (StateCount > LastCount) return 0;
  ++StateCount;
  return 1;
}

void EffectPang::show() {}

void EffectItemPang::show() { showItemFrame(X, Row, CurFrame); }

/*
 * Turns a tick count into a frame number and draws that frame at X and Row. process() sets
 * CurFrame for show() and returns 0 once the run is over. The subclasses choose the draw call; the
 * looping one replaces process() too.
 */
#include "world/effects/pang_effects.h"

#include "engine/files/frames.h"

EffectPang::EffectPang(int x, int y, int row, int first, int frames, int ticksPerFrame)
    : Row(row), FirstFrame(first), LastCount(ticksPerFrame * (frames - 1)), FrameTicks(ticksPerFrame) {
  X = x;
  Y = y;
  CurFrame = first;
  StateCount = 0;
}

char EffectPang::process() {
  CurFrame = FirstFrame + StateCount / FrameTicks;
  // With 3 frames of 2 ticks LastCount is 4: counts 0 to 4 give offsets 0, 0, 1, 1, 2, and count 5
  // ends.
  if (StateCount > LastCount) return 0;
  ++StateCount;
  return 1;
}

void EffectPang::show() {}

void EffectItemPang::show() { showItemFrame(X, Row, CurFrame); }

void EffectBossPang::show() { showBossFrame(X, Row, CurFrame); }

void EffectAttack1Pang::show() { showSD1Frame(X, Row, CurFrame); }

void EffectAttack2Pang::show() { showSD2Frame(X, Row, CurFrame); }

void EffectThunder1Pang::show() {
  if (Flip != 0) {
    showSD1FlipFrame(X, Row, CurFrame);
  } else {
    showSD1Frame(X, Row, CurFrame);
  }
}

char EffectBackFrame::process() {
  // With 0 frames the last count is negative, so the count restarts on every tick.
  if (StateCount > LastCount) StateCount = 0;
  CurFrame = FirstFrame + StateCount / FrameTicks;
  ++StateCount;
  return 1;
}

void EffectBackFrame::show() {
  if (Flip != 0) {
    showFlipBackFrame(X, Row, CurFrame);
  } else {
    showBackFrame(X, Row, CurFrame);
  }
}

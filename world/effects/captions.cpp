/*
 * Animates the captions at window positions and the level-up gem. In each class process decides
 * whether the effect goes on, returning 0 at its end, and show draws it. The captions' Y is no
 * screen row: they are drawn at a constant row or at ScreenY.
 */
#include "world/effects/captions.h"

#include "engine/files/frames.h"
#include "engine/files/sprites.h"

namespace {

constexpr char ItemBank = 4;
constexpr char SceneryBank = 14;

}  // namespace

EffectLevelUpLetter::EffectLevelUpLetter(int screenX, int /*screenY*/) {
  X = -100;
  // Never so far left or right that a part of the caption would leave the window.
  TargetX = screenX - 46;
  // A target left of the window becomes 10, not 0: screenX 30 gives -16, then 10.
  if (TargetX < 0) TargetX = 10;
  if (TargetX > 240) TargetX = 240;
  Y = 9999;
  StateCount = 0;
}

char EffectLevelUpLetter::process() {
  // The step grows by one each tick and the caption halts at the first column not below TargetX:
  // from -100 towards 114 it stops at 131.
  if (X < TargetX) X += StateCount;
  if (StateCount > 130) X += StateCount - 120;
  ++StateCount;
  return X <= 320 ? 1 : 0;
}

void EffectLevelUpLetter::show() {
  // Five letters, a gap, two letters.
  constexpr int Columns[] = {0, 10, 20, 30, 40, 55, 65, 75};
  for (int i = 0; i < 8; ++i) putFixedSprite2(X + Columns[i], 40, ItemBank, 447 + i);
}

EffectLevelUpGem::EffectLevelUpGem(int x, int y, int row, char level) : Row(row) {
  constexpr int FirstFrame[] = {612, 755, 898, 1041};
  X = x;
  Y = y;
  CurFrame = level >= 1 && level <= 4 ? FirstFrame[level - 1] : 1184;
  StateCount = 0;
}

// Two frames pass every three draws: count 212 gives 141, the last frame, and 213 ends the gem.
char EffectLevelUpGem::process() { return StateCount * 2 / 3 <= 141 ? 1 : 0; }

void EffectLevelUpGem::show() {
  showItemFrame(X, Row, CurFrame + StateCount * 2 / 3);
  ++StateCount;
}

Effect_READY::Effect_READY(int screenX, int screenY) : ScreenY(screenY) {
  X = screenX;
  Y = 2000;
  StateCount = 0;
}

char Effect_READY::process() {
  if (StateCount > 150) return 0;
  ++StateCount;
  return 1;
}

void Effect_READY::show() {
  if ((StateCount & 8) == 0) return;
  putFixedSprite2(X, ScreenY, ItemBank, 455);
  putFixedSprite2(X + 32, ScreenY, ItemBank, 456);
}

GoCaption::GoCaption(int screenX, int screenY, int sortRow, int sprite) : ScreenY(screenY), sprite_(sprite) {
  X = screenX * 256;
  Y = sortRow;
  StateCount = 0;
}

char GoCaption::process() {
  if (X / 256 >= 280) {
    ++StateCount;
    if (StateCount == 6) return 0;
    // The first bounce leaves at 6 columns a tick, half the arrival speed of 12.
    if (StateCount == 1) Velocity = 1536;
    Velocity = -Velocity;
    Step = Velocity;
  } else {
    // The pull to the right grows with each arrival: after the first, 1536 / 64 = 24 ticks bring
    // the caption to a halt.
    if (StateCount != 0) Velocity += 64 * StateCount;
    Step = Velocity;
  }
  X += Step;
  return 1;
}

void GoCaption::show() { putFixedSprite2(X / 256, ScreenY, SceneryBank, sprite_); }

Effect_GO::Effect_GO(int screenX, int screenY) : GoCaption(screenX, screenY, 1002, 24) {}

Effect_GO_ARROW::Effect_GO_ARROW(int screenX, int screenY) : GoCaption(screenX, screenY, 1000, 23) {}

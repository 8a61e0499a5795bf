// The enemies' frame sets as their code reads and draws them: frame set 1 to 8 of the stage's
// enemy sets, or the event set. Frames outside the loaded set are never read.
#pragma once

#include "engine/frames.h"

enum class EnemyFrameSet : char { Set1 = 1, Set2, Set3, Set4, Set5, Set6, Set7, Set8, Event };

// The header of `frame`, or nullptr when the set does not hold it.
const FRAMEHEADER* enemyFrameHeader(EnemyFrameSet set, int frame);
struct EnemyFramePart {
  int sprite, dx, dy;
};
// Part n counted from the end of `frame` (0 the last); false when the frame lacks it.
bool enemyFramePartFromEnd(EnemyFrameSet set, int frame, int n, EnemyFramePart& part);
struct FrameMotion {
  int moveX = 0, moveY = 0;
};
// The motion bytes of `frame` (none when the set lacks it).
FrameMotion enemyFrameMotion(EnemyFrameSet set, int frame);
// Draws `frame` at (x, row), mirrored when `flip` is 1.
void showEnemyFrame(EnemyFrameSet set, char flip, int x, int row, int frame);

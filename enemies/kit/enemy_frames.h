// The enemies' frame sets as their code reads and draws them: frame set 1 to 8 of the stage's
// enemy sets, the event set, or the boss stage's boss set. Frames outside the loaded set are never read.
#pragma once

#include "engine/files/frames.h"

enum class EnemyFrameSet : char { Set1 = 1, Set2, Set3, Set4, Set5, Set6, Set7, Set8, Event, Boss };

// The header of `frame`, or nullptr when the set does not hold it.
const FRAMEHEADER* enemyFrameHeader(EnemyFrameSet set, int frame);
struct EnemyFramePart {
  int sprite, dx, dy;
};
// Part n counted from the end of `frame` (0 the last); false when the frame lacks it.
bool enemyFramePartFromEnd(EnemyFrameSet set, int frame, int n, EnemyFramePart& part);
// The motion a frame carries for the states that move by their animation: its x byte × `scale`
// (negated facing left) and its y byte, the height it rises; 0 when the set lacks the frame.
int frameStepX(EnemyFrameSet set, int frame, char flip, int scale = 256);
int frameRise(EnemyFrameSet set, int frame);
// Draws `frame` at (x, row), mirrored when `flip` is 1.
void showEnemyFrame(EnemyFrameSet set, char flip, int x, int row, int frame);

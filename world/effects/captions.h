// Captions drawn over the play field: LEVEL UP with its gem, READY at a stage's start and GO with
// its arrow when the way on opens.
#pragma once

#include "engine/actors/actors.h"

// The LEVEL UP caption: flies in from the left to a column near the hero at screenX, waits, and
// flies off to the right.
class EffectLevelUpLetter : public Effectactor {
 public:
  EffectLevelUpLetter(int screenX, int screenY);
  char process() override;
  void show() override;

  int TargetX;  // X is a window column
};

// The gem of a level-up, one 142-frame run of the item frames for the new level.
class EffectLevelUpGem : public Effectactor {
 public:
  EffectLevelUpGem(int x, int y, int row, char level);
  char process() override;
  // Drawing also moves the animation on: the gem runs exactly as long as it is drawn.
  void show() override;

  int Row;  // CurFrame holds the first frame of the run
};

// READY, blinking 8 ticks on and 8 off.
class Effect_READY : public Effectactor {
 public:
  Effect_READY(int screenX, int screenY);
  char process() override;
  void show() override;

  int ScreenY;  // X is a window column
};

// The motion GO and its arrow share: slide in to column 280 and bounce back from it, pulled back
// ever harder, until the sixth arrival.
class GoCaption : public Effectactor {
 public:
  char process() override;
  void show() override;

  // X is a window column in 8.8.
  int ScreenY;
  int Step = 0;
  int Velocity = 3072;

 protected:
  GoCaption(int screenX, int screenY, int sortRow, int sprite);

 private:
  int sprite_;
};

class Effect_GO : public GoCaption {
 public:
  Effect_GO(int screenX, int screenY);
};

class Effect_GO_ARROW : public GoCaption {
 public:
  Effect_GO_ARROW(int screenX, int screenY);
};

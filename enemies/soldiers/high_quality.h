// The guard character of stage 0 and of a stage-4 talk scene: it cannot be beaten, swats a hero
// who comes close, answers every blow with its shield and a shove, plays the talk poses that
// scripts write into its pending state and finally runs off. Drawn from the event frame set.
#pragma once

#include "enemies/enemy.h"

class HighQuality : public Enemy {
 public:
  // `ignored` is not read; the slot is written even when it is 0, and no respawner is made.
  HighQuality(int x, int y, int speedX, int speedY, int ignored, int gems, int slot);
  ~HighQuality() override;

  char process() override;
  void show() override;
  // Every blow only raises the shield; the hero sees 0 damage.
  char setAttacked(char damage, char fromFacing, char kind) override;

  Realactor* target() const;

  int IdleRounds = 0;  // idle loops in a row; after five the longer one plays
  int FallSpeed = 0;   // index into its fall table

 private:
  // 0 once it has run off.
  char runState();
  void standLoop(const short* table, int size, int frame, int last, bool countsRound);
  void pose(int frame, char attribute, int last, char next);
  bool standOrDrop();
  bool close() const;
  void swat();
  void fall();
  void endOfTick();
};

// Set by the placement when it builds the high-quality soldier, cleared by its destructor and by
// resetStageState(); null whenever it is not in play, so every user tests for null.
extern HighQuality* HighQualityPTR;

// The scripts of the first boss's stage: the intro talk that builds the boss and hands the heroes
// back when it ends, and the end that lets the heroes pose, showers gems and leaves for stage 3.
#pragma once

#include "engine/actors/enemy_control.h"

class Boss1;

class BossStage1Control : public Enemycontrol {
 public:
  BossStage1Control();
  char process() override;

  Boss1* boss;  // owned by EnemyList; reached only while it is still there
  char talkDone = 0;
  char talkLine = 0;   // 23 waits for talkDone, 24 waits and then poses the boss
  char talkIndex = 0;  // the speaker byte of the current line in talkPath
  const char* talkPath;
  int timer = 0;
  int viewTargetX = 0, viewTargetY = 118;

 private:
  char heroWaits[2] = {};  // the freeze's wait bytes; the intro's lines do not wait on them
  Boss1* liveBoss() const;
  void nextLine();
  // Returns false when the intro is over.
  bool runLine();
  void balloon(int x, int y, int first, int last, int ticks, char wait);
  void bossTalks();
};

// (line, speaker) pairs after the first speaker byte; speakers 0 the boss, 1 hero 1, 2 hero 2.
extern const char CPUTalkPath[35];
extern const char FANTalkPath[35];
extern const char CPU_FANTalkPath[37];

class BossEndControl : public Enemycontrol {
 public:
  char process() override;

  char heroDone[2] = {};
  char step = 0;
};

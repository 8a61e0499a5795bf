// The snow piles that guard stage 6's two blocked passages, and the two snow bombs that open
// them. Power attacks knock blocks off a pile, a jump attack finishes a pile of two; a finished
// pile clears its flag byte, and the bombs go off once their piles' bytes are all 0.
#pragma once

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"

class Snow;

class Snow_Punch : public Backactor {
 public:
  // At (x, y); its bottom block drawn at (drawX, drawRow); its hit box from baseHeight up. A
  // pile of two shows the finished top from the start. doneFlag may be null.
  Snow_Punch(int x, int y, int drawX, int drawRow, int baseHeight, int blocks, char* doneFlag);
  char process() override;
  void show() override;
  char setAttacked(char power, char kind, char facing) override;

  enum : char { Rest = 1, Sway = 2, KnockOut = 3, Finish = 4 };

  int DrawX, DrawRow;
  char Blocks;
  int SwayOffset[10] = {};  // each block's sideways offset in 1/256 pixel
  int TopLook;        // 1 intact, 2 finished
  char SwaySign = 1;
  char* DoneFlag;
  // The hittable flags as the pile last saw them: a hero's scan clears its own flag just before
  // the call, so the flag that went from 1 to 0 names the attacker.
  char Seen1 = 1, Seen2 = 1;

 private:
  void setState(char state);
  void rearm(char value);
  void record();
};

// The first passage: a pile of nine, and a wall of snow that sinks when the bomb goes off.
class ControlEvent6_SnowBomb1 : public Effectactor {
 public:
  ControlEvent6_SnowBomb1();
  char process() override;
  void show() override;

  char State = 0;
};

// The second passage: three piles (those not yet finished) and a barrier.
class ControlEvent6_SnowBomb2 : public Effectactor {
 public:
  ControlEvent6_SnowBomb2();
  char process() override;
  void show() override;

  char State = 0;
};

// Seven snowmen lie buried by the first passage until its bomb goes off.
class Stage6Control3 : public Enemycontrol {
 public:
  Stage6Control3();
  char process() override;

  // Snowmen carry no slot; each is looked up on EnemyList before it is woken, since one may have
  // been lost or beaten meanwhile.
  Snow* Buried[7] = {};
};

// Stage 6's placement of each passage: a finished pile (no flag) where its byte is already 0,
// else the bomb event (with the buried snowmen for the first passage).
void buildFirstPassage();
void buildSecondPassage();

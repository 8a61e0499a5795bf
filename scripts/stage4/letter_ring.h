// The letter ring: three floor switches wake a Gcpu each and light colour 239; with all three
// down the ring opens, and a walk clockwise over its eight spots spells the word. The eighth
// letter raises two sinking blocks as steps and the colour fades out.
#pragma once

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"

class Gcpu;
class Stage2Switch;

// One letter of the word, on its spot of the ring.
class LetterStage4 : public Effectactor {
 public:
  LetterStage4(int spotX, int spotY, int frame);
  char process() override;
  void show() override;

  char Vanish = 0;  // 1 removes it
  int Row;
};

class Control5Stage4 : public Enemycontrol {
 public:
  enum : char { RING_SWITCHES, RING_RESET, RING_FIRST_STEP, RING_WALK, RING_SOLVED, RING_DONE };
  Control5Stage4();
  char process() override;
  // Colour 239 at GlowLevel: from dark violet (setPal1) or from blue (setPal2) up to white.
  void setPal1() const;
  void setPal2() const;
  char isInFirst();
  char isIn() const;

  int SpotX[8] = {200, 264, 288, 264, 200, 136, 112, 136};
  int SpotY[8] = {1536, 1552, 1584, 1616, 1632, 1616, 1584, 1552};
  LetterStage4* Letters[8] = {};
  Stage2Switch* Switches[3] = {};
  // Written only while still in EnemyList; cleared when their hero leaves play.
  Gcpu* SwitchGcpu[3] = {};
  char SwitchWait[3] = {1, 1, 1};
  char Index = 0;
  char Phase = RING_SWITCHES;
  char GlowPhase = 0;
  int Walker = 0;  // the walking hero's number: a level-up replaces its object
  int GlowLevel = 0;

 private:
  void runPhase();
  void glow();
  void pressSwitches();
  // The next letter on spot i, its sparkle and its sound.
  void showLetter(int i);
  bool onSpot(int i) const;
};

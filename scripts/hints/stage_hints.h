// The three hint characters: stage 1's man, stage 2's video and stage 4's capacitor.
#pragma once

#include "scripts/hints/hint_character.h"

class HintMan : public HintCharacter {
 public:
  HintMan(int x, int y, char facing, char* heard);

 protected:
  void animate() override;
  void talk() override;
};

class HintVideo : public HintCharacter {
 public:
  HintVideo(int x, int y, char facing, char* heard);

 protected:
  void animate() override;
  void talk() override;
};

// It turns to the heroes before it speaks and turns back after.
class HintDenser : public HintCharacter {
 public:
  HintDenser(int x, int y, char facing, char* heard);

 protected:
  void animate() override;
  void endTimedState() override;
  void talk() override;
};

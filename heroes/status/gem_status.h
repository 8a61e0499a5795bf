// The gem counter of a hero's status block: gems collected and the target of the next level.
#pragma once

class Gemstatus {
 public:
  Gemstatus() = default;

  // Side 1 is the left half of the status bar.
  void initPosition(char side);
  // The target digits; the level classes set it when they set a hero up.
  void setMaxGem(int target);
  // Advances the icon and draws the count g over the target.
  void ProcessShow(int g);
  // The level indicator drawn while the inventory bar is open.
  void LevelShow(int level);

  int IconSprite = 369;
  int IconCount = 0;
  int GemDigits[3] = {};     // hundreds, tens, units
  int TargetDigits[3] = {};  // hundreds, tens, units
  int PosX = 4;
  int PosY = 4;
  char AnimateIcon = 1;
};

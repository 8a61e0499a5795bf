// The damage a blow did, counted up while it flies off to the side and upwards, then held.
#pragma once

#include "engine/actors/actors.h"

class EffectDamageNumber : public Effectactor {
 public:
  // kind 0 draws the item digits on a plate, 1 hero 1's digits, any other hero 2's; the number
  // flies leftwards when `leftwards` is non-zero. A number below 0 is shown as 0.
  EffectDamageNumber(int x, int y, int row, int number, int kind, char leftwards);

  char process() override;
  void show() override;

  char Phase = 0;      // 0 counting up, 1 holding
  int Row;             // drawing row, 8.8; X is 8.8 as well
  int Speed;           // sideways speed, 8.8 pixels per tick
  int Number;
  int Shown = 0;       // value shown now
  char Slot;           // sprite bank of the digits
  int FirstDigit;      // sprite of digit 0
  int Climb;           // how fast the number rises for its sideways speed
  char Leftwards;
};

// The gem with its bounce, timeout and shower, and the extra-life figure.
#pragma once

#include "objects/items/item_base.h"

// Frames a gem lies untouched, and ticks it then shakes (still to be had), before it breaks.
inline constexpr int kGemLieFrames = 600, kGemShakeTicks = 80;

class Gem : public ItemBase {
 public:
  // type 1 to 4: that many gems; 10: a gem shower; any other: one gem.
  Gem(int x, int y, int z, int type);
  char process() override;
  void show() override;

  int BodyDX = 0;
  int Lift = 0;
  int ShadowSprite = 263;
  int ShadowDX = 0;
  int Phase = 0;  // bounce phase: even rising, odd falling
  char Shaking = 0;
  int Speed = 0;
  int Value;      // 0, 1, 2, 4 for one to four gems; 5 for the shower

 private:
  void spin();
  void give();
  char shower();
};

// Lift of a lying gem at spin position i (0 to 79): up from 12 to 21 and back.
int gemHover(int i);

class ItemBonus : public ItemBase {
 public:
  ItemBonus(int x, int y, int z, int amount, char* flag);
  char process() override;
  void show() override;

  int Amount;
  char* Flag;
  int FigDX = 0, FigDY = 0;
  int T = 0;
  char NextShow = 4;
};

// The figure's motion tables, indexed by t / 4.
inline constexpr int SD_Movy11NORMAL[17] = {0, -1, -2, -2, -2, -1, 0, 1, 2, 1, 0, -1, -2, -2, -1, 0, 1};
inline constexpr int SD_Act11HAPPY[12] = {32, 32, 33, 33, 34, 34, 32, 32, 33, 33, 34, 34};
inline constexpr int SD_Movx11HAPPY[12] = {0, 0, -1, -1, -2, -2, 0, 0, -1, -1, -2, -2};
inline constexpr int SD_Movy11HAPPY[12] = {0, 0, -2, -2, -3, -3, 0, 0, -2, -2, -3, -3};
inline constexpr int SD_Act11EVENT1[62] = {
    51, 51, 52, 52, 53, 53, 54, 54, 55, 55, 56, 56, 57, 57, 58, 58, 59, 59, 60, 60, 61, 61,
    62, 62, 63, 63, 64, 65, 65, 65, 66, 66, 67, 67, 68, 68, 69, 69, 70, 70, 71, 71, 72, 72,
    73, 73, 74, 74, 75, 75, 74, 74, 74, 75, 75, 75, 74, 74, 74, 75, 75, 75};

// The third boss's weak points and its alarm lamp. A cooler is scenery the heroes strike; it
// spins up when the machine is switched on, hums, blows the heroes back some time after each hit
// and breaks, its fan flying off. Its picture is a companion on the effect list, drawn behind
// every actor.
#pragma once

#include "engine/actors/actors.h"

// Grey shades of the fan's eight colours (226 to 233), 6-bit.
inline constexpr unsigned char g_FanPalScroll[8] = {53, 43, 38, 34, 29, 25, 20, 15};
inline constexpr int g_CoolerShowGap[16][2] = {{4, 2},  {14, 6}, {23, 16}, {24, 28}, {23, 16}, {14, 6},
                                               {4, 2},  {0, 0},  {4, 2},   {14, 6},  {23, 16}, {24, 28},
                                               {23, 16}, {14, 6}, {4, 2},  {0, 0}};

class CoolerShow : public Effectactor {
 public:
  // y holds the cooler's number: as the sort key it puts the three pictures behind every actor.
  CoolerShow(int x, int row, int number, int frame);
  char process() override;
  void show() override;

  char State = 0;
  int DrawRow;
  int Lift = 0;
  int LiftLimit = 20;
  char Visible = 1;
  int DX = 0, DY = 0;
};

class Cooler : public Backactor {
 public:
  Cooler(int x, int y, int number, int z, int gap, int energy);
  char process() override;
  void show() override {}
  char setAttacked(char damage, char kind, char facing) override;
  // The wind: heroes left of the cooler are pushed further left, harder the nearer they stand.
  void scanBlow();

  int Energy;
  CoolerShow* Picture;
  char Recoil = 0;
  int BlowCountdown = 0;
  int FanDelay = 50;
  int FanStep = 50;
  int ColourIndex = 0;
  char Active = 0;
  char Blowing = 0;
  int BlowTime = 0;
  char Broken = 0;

 private:
  void fanColourStep();
  int runningFrame() const;
  void hum();
  char breakingTick();
  // The picture takes its frame from the cooler until the cooler breaks: from then on the
  // picture flies off on its own and removes itself, so the cooler must not reach it any more.
  bool pictureReleased_ = false;
};

class RedAlert : public Effectactor {
 public:
  RedAlert();
  char process() override;
  void show() override;

  char Mode = 0;  // 0 off, 1 slow blink, 2 fast blink for 120 ticks, 3 fast blink for good
};

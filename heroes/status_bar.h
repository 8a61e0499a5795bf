// The pictures of the status bar's gauges, their loaders and blitters, and the marks that fly
// off the energy bar's end.
#pragma once

#include "engine/actors/actors.h"

// Energy bar layers of 108 x 4 pixels and the heat gauge of 108 x 3, row by row.
extern unsigned char* EnergyBar;
extern unsigned char* EnergyBar2;
extern unsigned char* EnergyBar3;
extern unsigned char* HeatGauge;

constexpr int EnergyBarWidth = 108, EnergyBarRows = 4, HeatGaugeRows = 3;
constexpr int EnergyBarBytes = EnergyBarWidth * EnergyBarRows;
constexpr int HeatGaugeBytes = EnergyBarWidth * HeatGaugeRows;
// The boss stages' bar: 120 x 6.
constexpr int BossBarWidth = 120, BossBarRows = 6;

// Reads the four gauge pictures, one after the other, from an entry of archive 5.
void loadStatusBar(int entry);
// Reads `size` bytes of an entry of archive 5 into a new picture stored through `image`.
void loadBar(int entry, unsigned char** image, int size);

// The blitters copy the first `length` bytes of each row of a picture (never more than its
// width) into the drawing buffer, clipped to it.
// A 120-wide, 6-row bar at window (x, y); the two sizes are ignored.
void putBar(int x, int y, int width, int height, int length, unsigned char* image);
// An energy layer at EnergyBarOffsetY + x.
void putEnergyBar(int length, int x, unsigned char* image);
// The heat gauge at HeatGaugeOffsetY + x.
void putHeatGauge(int length, int x);
// The time display of the stage loops; this game shows none.
void putTimeNumber(int value);

// A mark of lost energy rising from the bar's end (set 4 sprites 457 to 468); kept on
// StatusEffectList.
class Deceffect : public Effectactor {
 public:
  Deceffect(int x, int y);
  ~Deceffect() override = default;
  char process() override;
  void show() override;

  int YOffset = 0;
};

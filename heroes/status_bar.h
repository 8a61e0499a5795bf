// The pictures of the status bar's gauges.
#pragma once

// Energy bar layers of 108 x 4 pixels and the heat gauge of 108 x 3, row by row.
extern unsigned char* EnergyBar;
extern unsigned char* EnergyBar2;
extern unsigned char* EnergyBar3;
extern unsigned char* HeatGauge;

constexpr int EnergyBarBytes = 108 * 4;
constexpr int HeatGaugeBytes = 108 * 3;

// Reads the four gauge pictures, one after the other, from an entry of archive 5.
void loadStatusBar(int entry);

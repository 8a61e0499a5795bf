// The laser wall of the third boss: 20 ports in two rows, their charge sparkle and the beam
// segments they fire down at the floor. Ports never decide to fire; the laser server arms them
// and pairs each firing back port with a front port.
#pragma once

#include "engine/actors/actors.h"

inline constexpr int g_addyaxis[7] = {2, 4, 6, 8, 10, 12, 14};
inline constexpr int g_downpics[7] = {26, 33, 34, 35, 36, 37, 38};
inline constexpr int g_upscans[5] = {40, 41, 42, 43, 44};
inline constexpr int g_LaserLeftGaps[3][2] = {{2, -2}, {6, -2}, {9, -2}};
inline constexpr int g_LaserRightGaps[3][2] = {{-2, -4}, {-2, -4}, {-6, -7}};
inline constexpr int g_LaserCenterGaps[3][2] = {{6, -2}, {10, -2}, {13, -2}};

// The glow gathering at a port before it fires: 21 frames, s ticks each.
class EnergyGain : public Effectactor {
 public:
  EnergyGain(int x, int y, int s);
  char process() override;
  void show() override;

  int Speed;
  char Finished = 0;
};

// One segment of a beam. A beam is seven of them, each started three ticks after the one before.
class Laser : public Effectactor {
 public:
  enum Direction : char { Left = 0, Straight = 1, Right = 2 };
  Laser(int x, int y, int z, char direction, char more);
  char process() override;
  void show() override;
  // The hit test of the tick: heroes in play, then the hittable actors of EnemyList.
  void scanAttack();

  char State = 0;
  char Dir;
  char More;
  char Follow = 0;  // the port may start the next segment
  int VX, VY;
  int FX, FY;       // 8.8 position
  int DX = 0, DY = 0;
  char Done = 0;    // set a tick before the segment ends, so the port never reads it dead
  int Z;
  int HeightLevel;  // targets at or above it pass over the beam
  int BeamRow;

 private:
  void gaps(int g);
};

class LaserPortClient : public Effectactor {
 public:
  // side 1: the back row at (1281 + 40 index, 162); 0: the front row at y 250.
  LaserPortClient(char index, char side, char speed, char spare, char kind);
  char process() override;
  void show() override;
  // Marks the port dead; its next tick ends it.
  void DestoryLaserPortClient() { Alive = 0; }
  // Which of this back port's beams would cross the hero it looks at: 1 left diagonal,
  // 2 straight, 3 right diagonal, 0 none.
  char IsPlayerCatched() const;

  char State = 0;
  char Speed;
  char Index;
  char Side;
  int Lift = 0;
  char Linked = 0;
  char Kind;
  char Ready = 1;
  int Delay = 0;
  char Alive = 1;
  char OpenKind = 0;
  Laser* Beam = nullptr;             // the latest segment, read only until its Done
  LaserPortClient* Partner = nullptr;

 private:
  void to(char state);
  // The sparkle at x + dx; the port then counts the sparkle's ticks itself instead of reading it,
  // because the effect list deletes the sparkle on its last tick.
  void startCharge(int dx);
  void fire(char more);
  // Idle, closing and cool-down, alike in both rows; false for the other states.
  bool sharedTick(int k);
  void backTick(int k);
  void frontTick(int k);
};

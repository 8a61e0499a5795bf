// Platforms that move up and down between two heights and take along whatever stands on them:
// the heroes (with an enemy a hero holds), the enemies and the items. Each step they rewrite their
// block of Z-map cells, so that every walking, falling and landing rule treats them as floor.
#pragma once

#include "engine/actors/actors.h"

class Elevator : public Effectactor {
 public:
  // For derived platforms that fill the fields themselves.
  Elevator() = default;
  Elevator(int x, int y, int drawY, int heightA, int heightB, int frame, int period);
  char process() override;
  void show() override;
  // 1 when (x, y) lies on the platform's footprint.
  virtual char IsIn(int x, int y);
  // Writes the platform's block, whose top-left cell is (x / 8, y / 8), at height h.
  virtual void changeBlockHeight(int x, int y, unsigned short h);

  int height = 0;   // the platform's top above the base plane
  int heightA = 0;  // start and lower turning height
  int heightB = 0;  // upper turning height
  int baseRow = 0;  // drawing row of height 0
  int step = 0;     // +1 or -1 per step
  int viewRow = 0;  // the row the on-screen test uses, fixed when made
  int period = 0;   // ticks per step

 protected:
  // Draws the first `rows` rows of the platform's sprite: its column grows as it rises.
  void showColumn(int extraRows);
  char inBox(int x, int y, int width, int depth) const;
};

// 5 x 2 cells.
class Elevator2 : public Elevator {
 public:
  using Elevator::Elevator;
  void show() override;
  char IsIn(int x, int y) override;
  void changeBlockHeight(int x, int y, unsigned short h) override;
};

// 9 x 3 cells, drawn from the back-object frame set.
class Elevator3 : public Elevator {
 public:
  using Elevator::Elevator;
  void show() override;
  char IsIn(int x, int y) override;
  void changeBlockHeight(int x, int y, unsigned short h) override;
};

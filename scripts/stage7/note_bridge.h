// The note bridge over the gap by the opening speaker: six steps that drop in one after the
// other and sound the piano's notes when they land and whenever a hero steps onto them.
#pragma once

#include "engine/actors/actors.h"

class Piano_WAY : public Effectactor {
 public:
  enum : char { WAY_DROP = 1, WAY_SOUND, WAY_REST, WAY_LAND };
  static constexpr int Row = 1088, Depth = 55;

  Piano_WAY(int x, int startY, int targetY, char state, int period, int top);
  char process() override;
  void show() override;
  // A hero at (x, y) standing at height z is on the step.
  char isIn(int x, int y, int z) const;

  char State;
  int PicY;  // 8.8
  int TargetY;
  int Period;
  int Top;

 private:
  void sound() const;
};

// The bridge's cells, flat at the steps' height.
void raiseNoteBridge();
// The six steps, dropping in from the picture's top.
void buildNoteBridge(int step);

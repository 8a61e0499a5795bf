// The floor buttons of stage 7: a block of Z-map cells that sinks from its top to its base height
// under a hero's feet and takes along whatever stands on it. The piano's play button, the
// speakers' buttons and the keypad's keys are all such pads.
#pragma once

#include "engine/actors/actors.h"

class FloorPad : public Effectactor {
 public:
  // columns x rows cells from (x / 8, y / 8); the top lies 8 above the base.
  FloorPad(int x, int y, int columns, int rows, int base);

  // On the pad: inside its area at a height not above its top.
  char isIn(int x, int y, int z) const;
  // The same with the area widened by 8 pixels left and right: a hero that shuffles onto the
  // edge of the next pad does not let this one rise.
  char isIn2(int x, int y, int z) const;
  // The cells flat at the base (down) or the top (up), and every actor, item and live hero on the
  // pad moved to the new height with them.
  void changeHeight(char down);
  // The live heroes (1 then 2) standing on the pad, as a bit set (1 hero 1, 2 hero 2).
  int standingOn() const;
  // A live hero within the widened area.
  bool heldDown() const;

  int Top, Base;
  int Columns, Rows;
};

// The play button of the piano and of the speakers: 5 x 2 cells.
class PlayButton : public FloorPad {
 public:
  PlayButton(int x, int y, int base, int frame);
  char process() override;
  void show() override;
  // The hero on the button: 2 when hero 1 is not on it (or out of play) and hero 2 is, else 1.
  char who_On() const;

  char Pressed = 0;
};

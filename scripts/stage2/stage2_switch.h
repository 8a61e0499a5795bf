// A floor switch: a pad of eight cells that sinks by 10 under a hero's feet and stays down until
// its owner raises it again by writing 0 to Down. A hero's last ground position counts, so a
// jump over the pad does not lift the foot off it.
#pragma once

#include "engine/actors/actors.h"

class Stage2Switch : public Effectactor {
 public:
  Stage2Switch(int x, int y, int height, int frame);
  char process() override;
  void show() override;
  // The pad's cells (two rows of four) flat at h.
  void changeHeight(int h);

  int DrawX, DrawY;
  int Height;
  char Down = 0;     // 1 while pressed; the owner writes 0 to raise the pad
  char Lowered = 0;  // the cells are at Height - 10
  char PressedBy = 0;
  int PadWidth = 20, PadDepth = 15;
  int GroundX[2] = {}, GroundY[2] = {};  // each hero's last position on the ground

 private:
  bool underFoot(int x, int y) const;
};

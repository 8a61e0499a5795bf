// The stages' pictures and props: plain back-object pictures, the statue a stage script breaks,
// the disk saw that rises from the floor, and the item a broken object leaves.
#pragma once

#include "engine/actors/actors.h"

// Frame `frame` of the back-object set at (x, row), mirrored when flip is set.
void showBackPicture(int x, int row, int frame, char flip);

// A picture that stands in the world and sorts with the actors: sprite `sprite` of bank 14.
class Backobj : public Effectactor {
 public:
  Backobj(int x, int y, int drawRow, int sprite, char flip);
  char process() override { return 1; }
  void show() override;

  int DrawRow;
};

// The same picture taken from the back-object frame set.
class BackobjFrame : public Backobj {
 public:
  using Backobj::Backobj;
  void show() override;
};

// Builds the item of a code at (x - 4, y + 7) on the floor and appends it to ItemList; codes that
// name no item build nothing.
void createItem(int x, int y, char code, char amount);

class Statue : public Effectactor {
 public:
  Statue(int x, int y, int drawRow, int frame, char itemCode, char amount, char flip);
  char process() override;
  void show() override;
  // Raised: the block stands 62 above the floor; lowered: flat at the floor.
  void changeHeight(char raised);

  char State = 0;
  char Break = 0;  // set by the owning script to make the statue crumble
  int DrawRow;
  int Floor;
  char ItemCode, Amount;

 private:
  void burst(int dx, int lift);
};

// A saw blade that rises out of the floor, spins, sinks and waits, cutting heroes in reach.
class DiskSaw : public Effectactor {
 public:
  DiskSaw(int x, int y, int drawRow, int spinTicks, int waitTicks, int ticksPerFrame, char flip);
  char process() override;
  void show() override;
  void scanAttack();

  char State = 0;
  int DrawRow;
  int FrontY;     // the saw's own depth row; the sort row moves back while it is hidden
  int Floor;
  int BladeLine;  // the depth row of the blade
  int SpinTicks, WaitTicks, TicksPerFrame;
};

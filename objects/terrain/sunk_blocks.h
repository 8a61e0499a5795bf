// Floor blocks that sink slowly under whoever stands on them and rise back when left alone,
// carrying the heroes, enemies and items on their top. They keep their Z-map block at their
// height every tick, so the ordinary floor tests see them move.
#pragma once

#include "objects/terrain/elevators.h"

// The wide block (7 x 3 cells). height runs between heightA (bottom) and heightB (top).
class SunkBlock : public Elevator {
 public:
  SunkBlock(int x, int y, int rowBase, int bottom, int top, int frame, int start);
  char process() override;
  void show() override;

 private:
  // Moves the items lying on the block's top by `step` along with it.
  void carryItems(int step);
};

// The narrow block (5 x 3 cells).
class SunkBlock2 : public SunkBlock {
 public:
  using SunkBlock::SunkBlock;
  char IsIn(int x, int y) override;
  void changeBlockHeight(int x, int y, unsigned short h) override;
};

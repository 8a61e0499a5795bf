// Effects that follow fixed tables tick by tick: dust puffs, hit and death bursts, item sparkles
// and floor sparks. One driver runs them all; each class holds only its tables and placement.
#pragma once

#include <cstdint>

#include "engine/actors/actors.h"

// How one table-driven effect looks and lasts.
struct BurstShape {
  enum class Draw : uint8_t { Sprite, ItemFrame, BackFrame };
  Draw draw;
  const int16_t* frames;  // sprite or frame per table index; null: firstFrame + index
  int firstFrame;
  const int16_t* dx;      // offsets per table index; null: 0
  const int16_t* dy;
  int lastCount;          // the effect lives lastCount + 1 ticks
  int indexShift;         // table index = StateCount >> indexShift
  int rowOffset;          // added to the drawing row
  // Sprites only: with Flip set they are drawn mirrored at x - mirrorSign * dx, else unmirrored
  // at x + mirrorSign * dx. 0: never mirrored, drawn at x + dx.
  int mirrorSign;
};

class TableEffect : public Effectactor {
 public:
  // The first frame and offsets are taken at once, so the effect draws right even when it is
  // made after the effect list has run in a frame.
  TableEffect(const BurstShape& shape, int x, int sortY, int row, char flip);

  char process() override;
  void show() override;

  int Row;  // drawing row
  int DX = 0;
  int DY = 0;

 private:
  void takeEntry(int index);
  const BurstShape& shape_;
};

class EffectDustSmall : public TableEffect {
 public:
  EffectDustSmall(int x, int y, int row, char flip);
};
class EffectDustMiddle : public TableEffect {
 public:
  EffectDustMiddle(int x, int y, int row, char flip);
};
class EffectDustBig : public TableEffect {
 public:
  EffectDustBig(int x, int y, int row, char flip);
};

// A dust puff of size 1 (small), 2 (middle) or any other (big), appended to EffectList.
void createDustEffect(int x, int y, int row, char flip, char size);

// The flash of a blow landing on a hero.
class EffectAttacked8 : public TableEffect {
 public:
  EffectAttacked8(int x, int y, int row);
};

class EffectSPAttack : public TableEffect {
 public:
  EffectSPAttack(int x, int y, int row);
};

class EffectDieSmall : public TableEffect {
 public:
  EffectDieSmall(int x, int y, int row);
};

// An enemy's death burst; it throws two small bursts to either side while it runs.
class EffectEnemyDie : public TableEffect {
 public:
  EffectEnemyDie(int x, int y, int row, char flip);
  char process() override;
};

class EffectEnemyDieSmall : public TableEffect {
 public:
  EffectEnemyDieSmall(int x, int y, int row, char flip);
};

// The sparkle of a picked-up item.
class EffectItem : public TableEffect {
 public:
  EffectItem(int x, int y, int row);
};

// A spark of an electrified floor, drawn from the scenery frames.
class EffectSpark : public TableEffect {
 public:
  EffectSpark(int x, int row);
};

// Rain: an invisible generator that fills the view with drops around the first live hero for the
// rest of the stage, thickening from a light shower to steady rain that alternates with a windy
// storm, with the rain's sounds; each drop ends in a splash on the floor.
#pragma once

#include "engine/actors/actors.h"

constexpr int MAX_RAINTABLE = 100;
// Where drops start: (x offset to the right of ViewX, y offset around the hero's depth row).
extern const int Rains[MAX_RAINTABLE][2];

// 1 while the storm's wind blows: the drops then fall slanted.
extern int g_WindBlows;

class EffectRainServer : public Effectactor {
 public:
  // startLight non-zero: a light shower that thickens first; 0: steady rain at once.
  explicit EffectRainServer(char startLight);
  char process() override;
  void show() override {}

  char Phase;  // 0 light shower, 1 thickening, 2 steady rain, 3 storm
  int Index1 = 0, Index2 = 0, Index3 = 0;
  int Speed;   // 8.8 pixels per tick
  int Period = 100;  // ticks between drops in the first two phases

 private:
  void drop(int index, int speed, char kind);
};

// One falling drop. Kinds 0x11 and 0x12 fall straight, 0x21 and 0x22 slanted, 0x31 and 0x32 most
// slanted; z 0 starts it 20 rows above the window.
class EffectRainClient : public Effectactor {
 public:
  EffectRainClient(int x, int y, int z, int speed, char kind);
  char process() override;
  void show() override;

  // X is in 8.8; Y is the depth row.
  int Height;     // above the base plane
  int FixedZ;     // the same in 8.8
  int StepX;      // leftwards, 8.8 per tick
  int StepZ;      // downwards, 8.8 per tick
  char Kind;      // CurFrame holds the sprite
};

// The splash of a drop: kind 0 three pictures, kind 1 four, two ticks each.
class EffectRainDrop : public Effectactor {
 public:
  EffectRainDrop(int x, int y, int z, char kind);
  char process() override;
  void show() override;

  char Kind;
  int FirstSprite, LastSprite;
  int Height;
};

// The pieces a dying hero loses: two fists, two feet and two eyes fly off, bounce lower and lower
// over the floor, spinning, and end in a small puff. Each is drawn from its hero's own frames.
#pragma once

#include "engine/actors/actors.h"

// What tells the five kinds of piece apart.
struct BounceKind {
  int firstFrame[2];  // hero 1, hero 2
  int spinCycle, spinWrap;
  int shadowSprite, shadowDX;
  bool shadowFlickers;   // shadow sprite and x move with the frame counter's low bit
  bool reversesOnLanding;
};

class Bounce : public Effectactor {
 public:
  Bounce(char who, int x, int y, int z, int launch, int speedX, int speedY, int dirX, int dirY);
  ~Bounce() override = default;
  char process() override { return 1; }
  void show() override {}

  int Z = 0;
  int BoundTime = 0;       // ticks since the current bounce was launched
  int Spin = 0;
  int BoundFallCount = 0;  // descent ticks of the current bounce
  int DirX = 1, DirY = 1;
  int BoundSpeed = 0;
  int SpeedX = 0, SpeedY = 0;
  int BoundPower = 0;      // launch speed of the current bounce
  int FixedX = 0, FixedY = 0;
  int MoveX = 0, MoveY = 0;
  int FloorHeight = 0;
  char Who = 1;

 protected:
  char step(const BounceKind& kind);
  void draw(const BounceKind& kind) const;
};

#define ZINDLE_BOUNCE_CLASS(Class)                          \
  class Class : public Bounce {                             \
   public:                                                  \
    using Bounce::Bounce;                                   \
    char process() override;                                \
    void show() override;                                   \
  };
ZINDLE_BOUNCE_CLASS(Punchbounce1)
ZINDLE_BOUNCE_CLASS(Punchbounce2)
ZINDLE_BOUNCE_CLASS(Footbounce1)
ZINDLE_BOUNCE_CLASS(Footbounce2)
ZINDLE_BOUNCE_CLASS(Eyebounce)
#undef ZINDLE_BOUNCE_CLASS

// The six pieces of a hero's death, at its position, on EffectList.
void createCPUBounce(Realactor* a);
void createFANBounce(Realactor* a);

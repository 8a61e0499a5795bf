// The snowfields of stage 6 and of the boss-4 stage: a weather controller that keeps bands of
// flakes falling around the view, and footprints behind every walking or running hero.
#pragma once

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"

// 0 no snow, 1 calm snowfall, 2 driven to the left, 3 driven to the right. It keeps its value
// between stages until a weather controller sets it; the other stage-6 scripts switch it.
extern char WeatherByControl;

// A flake's sideways sway by its phase (0..199): ±5 pixels over 200 ticks.
extern const int Snow_FallX[200];

// The weather controller: in a storm (the boss-4 stage) driven snow from the start, else none.
class Snow_Control : public Enemycontrol {
 public:
  explicit Snow_Control(char storm);
  char process() override;
};

// One band of flakes, falling and swaying by the weather; bands nearer the viewer are bigger.
class Snow_St6 : public Effectactor {
 public:
  Snow_St6(int x, int y, char size);
  char process() override;
  void show() override;

  char Size;   // 0 small, 1 medium, 2 large
  int Height;  // how far the band's top row lies above its base row
  int Phase[10];
  int Offset[10];
};

// Footprints behind one hero (1 or 2), resolved each tick: a level-up replaces the hero object.
class Snow_StepPrints_Control : public Enemycontrol {
 public:
  explicit Snow_StepPrints_Control(int heroNumber) : HeroNumber(heroNumber) {}
  char process() override;

  int HeroNumber;
};

// One footprint that fades over 140 ticks; ground with warp attribute 60 takes none, though the
// step still sounds.
class Snow_StepPrints : public Effectactor {
 public:
  Snow_StepPrints(int x, int drawRow, char facing, int y);
  char process() override;
  void show() override;

  int DrawRow;
};

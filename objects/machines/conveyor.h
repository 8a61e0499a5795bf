// The conveyor machine of the first stages: a belt whose Z-map cells carry a conveyor code, three
// arrows riding it, two eyes that follow the hero and, on some machines, a hatch that sends out
// chip enemies. The controller lives on EffectList and owns its six parts, which sit in no list.
#pragma once

#include "engine/actors/actors.h"

// Builds one chip for the hatch: kind 1 Chip1, 2 Chip2, with the chip's constructor arguments
// (position, range, height, then state, two values the chip keeps and its EnemyInfo slot).
// nullptr from the maker, or a null maker, sends out nothing.
using ConveyerChipFactory = Realactor* (*)(int kind, int x, int y, int range, int chipArg, int state, int a,
                                           int b, int slot);
extern ConveyerChipFactory ConveyerChipMaker;

class MovingEYE : public Effectactor {
 public:
  MovingEYE(int x0, int y0, int lidX, int lidY, int mode);
  char process() override;
  void show() override;

  int X0, Y0;        // rest position of the pupil
  int LidX, LidY;
  int Lid = 27;      // lid sprite
  int Mode;          // 0 eye 1, 1 eye 2 (its lids are the next sprites)
  char State = 2;    // 2 opening, 3 watching
  int StateTicks = 10;
  char Blink = 0;

  // Places the pupil toward the hero, `offset` pixels left of the walk's answer.
  void aim(int offset);
};

class ConveyArrow : public Effectactor {
 public:
  ConveyArrow(int x0, int y0, int startX, int phase, int speed);
  char process() override;
  void show() override;

  int RestartX, RestartY;
  int FixedX, FixedY;   // drawing position, 8.8
  int StepX = 0, StepY = 0;
  int Speed;
  char State = 1;       // 1 riding the belt, 2 tumbling off its end
  int FallTicks = 0;
  char Visible = 1;
};

class Conveyer : public Effectactor {
 public:
  Conveyer(int chipX, int chipY, int drawX, int drawY, int chipArg, char makesChips);
  char process() override;
  void show() override;

  int ChipX, ChipY;
  int DrawX, DrawY;
  int ChipArg;
  char MakesChips;
  int Cycle;  // position in the 13-chip rhythm; starts negative on some machines
};

class ConveyerController : public Effectactor {
 public:
  ConveyerController(int x, int y, int chipX, int chipY, int chipArg, int speed, char makesChips, int beltX,
                     int beltY, int direction);
  ~ConveyerController() override;
  ConveyerController(const ConveyerController&) = delete;
  ConveyerController& operator=(const ConveyerController&) = delete;

  char process() override;
  void show() override;

  MovingEYE* Eye1 = nullptr;
  MovingEYE* Eye2 = nullptr;
  Conveyer* Belt = nullptr;
  ConveyArrow* Arrows[3] = {};
  int BeltX, BeltY, Direction, Speed;
  int ChipX, ChipY, ChipArg;
  char MakesChips;
  int RightEdge;  // fixed at construction; the left edge moves once the machine has woken
  char FirstTick = 1;
  char Active = 0;
};

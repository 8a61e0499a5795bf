// The factory floor of stage 3: arrow signs riding the conveyor belts in endless loops (slide
// along the belt, tumble off its end, start again), the blinking wheels and lamps beside them,
// and the watch on the upper floor that brings its soldiers once a hero climbs up there.
#pragma once

#include <span>

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"

// What the five arrow classes share: their fields and the two kinds of phase every path is made
// of. Positions are 8.8 fixed point; only the picture moves, never the sort row.
class ConveyArrowSt3 : public Effectactor {
 public:
  // Under the pause the arrows stand still and keep their picture.
  char process() override;
  void show() override;

  char ArrowPhase = 1;
  int DrawX = 0, DrawY = 0;
  int RestartX = 0, RestartY = 0;
  int EndX = 0;
  int StepX = 0, StepY = 0;
  int MoveX = 0, MoveY = 0;
  int FixedDrawX = 0, FixedDrawY = 0;
  int PathTicks = 0;

  // A share of a step: (step / Den) * Num, so that thirds truncate before they are doubled.
  struct Share {
    int Num, Den;
  };
  // One picture of a tumble with its motion; the picture after it shows from tick ShowNextAfter
  // on (0: never).
  struct Pose {
    char Frame;
    Share MotionX, MotionY;
    int ShowNextAfter = 0;
  };
  // A tumble or drop: the pose of (PathTicks / TicksPerPose) mod the count, y moving only on
  // ticks where the gate bit of PathTicks is clear (0: every tick), over until PathTicks passes
  // LastTick.
  struct Tumble {
    std::span<const Pose> Poses;
    int TicksPerPose;
    int GateBit;
    int LastTick;
  };

 protected:
  struct Path {
    int RestartX, RestartY, EndX;
    char FirstPhase;
    bool Upward;  // the belt climbs up the screen
  };
  ConveyArrowSt3(int x, int y, int drawY, int speed, const Path& path);

  // The class's phase of this tick: sets CurFrame and the motion.
  virtual void step() = 0;
  // Along the belt: the picture, the full step (y only when `climbs`); true once past EndX.
  bool slide(char frame, bool climbs);
  // One tick of a tumble; true in the tick it is over (PathTicks then left as it is).
  bool tumble(const Tumble& t);
  // Back to the class's restart point, still for this tick.
  void restart(char phase, char frame);

 private:
  void placeAt(int x, int y);
};

// Classes 1 and 2 slide up their belts and tumble off the end, each in its own way.
class ConveyArrowFall : public ConveyArrowSt3 {
 protected:
  ConveyArrowFall(int x, int y, int drawY, int speed, const Path& path, const Tumble& fall);
  void step() override;

 private:
  const Tumble& Fall;
};

class ConveyArrow1_St3 : public ConveyArrowFall {
 public:
  ConveyArrow1_St3(int x, int y, int drawY, int speed);
};

class ConveyArrow2_St3 : public ConveyArrowFall {
 public:
  ConveyArrow2_St3(int x, int y, int drawY, int speed);
};

class ConveyArrow3_St3 : public ConveyArrowSt3 {
 public:
  ConveyArrow3_St3(int x, int y, int drawY, int speed);

 protected:
  void step() override;
};

// Classes 4 and 5 share the flat slide and the drop; they differ in how they climb back on.
class ConveyArrowDrop : public ConveyArrowSt3 {
 protected:
  ConveyArrowDrop(int x, int y, int drawY, int speed, const Path& path, const Tumble& climb, char climbFrame);
  void step() override;

 private:
  const Tumble& Climb;
  char ClimbFrame;
};

class ConveyArrow4_St3 : public ConveyArrowDrop {
 public:
  ConveyArrow4_St3(int x, int y, int drawY, int speed);
};

class ConveyArrow5_St3 : public ConveyArrowDrop {
 public:
  ConveyArrow5_St3(int x, int y, int drawY, int speed);
};

// A wheel or lamp alternating between two pictures of the scenery bank; it keeps turning under
// the pause.
class BackCircle : public Effectactor {
 public:
  BackCircle(int x, int y, int drawY, int period, int firstFrame, char flip);
  char process() override;
  void show() override;

  int DrawY;
  int FirstFrame;
  int Period;
};

// The upper floor's soldiers: three respawners come the first time a hero stands up there (hero
// 1 looked at first), on every visit to the stage.
class Control1Stage3 : public Enemycontrol {
 public:
  char process() override;
};

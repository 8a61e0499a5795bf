// The motor family (Motor, Condens, Mouse): enemies whose frames come from named runs instead of
// motion tables and whose movement is read from the frame headers, acted on once per frame. The
// base holds the family's fields, its tick, its walk chooser and reach test, its blow scans, the
// knock-back, knock-down, thrown flight, fall, death and hold, the shape of its hit reactions and
// its drawing; each class adds its own states and numbers.
#pragma once

#include <array>

#include "enemies/enemy.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/hit_table.h"

// A run of frames: first frame, number of frames, ticks per frame.
struct FrameRun {
  int first, count, ticks;
  int at(int counter) const { return counter / ticks % count + first; }
  // The counter's value on the run's last tick, where the state ends.
  int last() const { return count * ticks - 1; }
};

// One of the family's hit reactions: the pending state, the state taken instead for a blow from
// behind (0: the same), hit-stop and shake (-1 keep), whether it turns to the hitter, the sound,
// and `byHP`: hittable again (Attribute 1, as it has HP left).
struct FamilyHit {
  char state = 0;
  char fromBehind = 0;
  int hitStop = -1;
  int shake = -1;
  bool turns = false;
  int sound = 0;
  bool byHP = false;
};

// A class's reactions to setAttacked in their order of test, with the damage limits of kinds
// 0-43: below `lightBelow` light, from `heavyFrom` heavy, between the two medium.
struct FamilyHits {
  int lightBelow;
  int heavyFrom;
  FamilyHit dead, light, medium, heavy, kind50, kind78, kind79, kind48, kind76;
};
using FamilyHitRows = std::array<HitRow, 9>;
// The kit's hit rows of the reactions: the beaten row first, whatever the blow.
FamilyHitRows familyHitRows(const FamilyHits& hits);

// A knock-down run's landmarks: from `fallStart` it may land, from `touchGround` it falls off a
// ledge (drifting `fallDrift` backwards) and, with `quake`, shakes the screen on that frame.
struct KnockDown {
  int fallStart, touchGround;
  bool quake;
  int fallDrift = 512;
  bool sinks = false;  // one pixel per frame in place of the frame's height step
};

// The state numbers the family's shared work enters.
struct FamilyStates {
  char fall, decide, dead, struck1, stepped;
};

class FrameFamily : public Enemy {
 public:
  char process() override;
  void show() override;
  char setAttacked(char damage, char fromFacing, char kind) override;
  char setBodyAttacked(char damage, char kind) override;

  // Chooses the walk step toward a hero; 1 when a step is needed.
  int WalkProcess();
  // 1 when a live hero stands within `range` beyond the half-width in x and `depth` beyond the
  // half-depth in y; the actor turns toward each hero that does (hero 2 last).
  int CheckPlayerAttackingArea(int range, int depth);
  // The blow from the hot spot of the current frame against both heroes.
  char scanAttack(char power, char kind, int reachX, int reachY);
  char scanThrowAttacked();
  // A window of a swing: with HitGuard set it only counts down (`countDown`) or stays shut;
  // else a hit freezes both sides for `hitStop` ticks and shuts the window for `guard` frames.
  void swingBlow(char power, char kind, int reachX, int reachY, int hitStop, int guard, bool countDown);

  char SpawnFlip = 0;
  int ActCount = 0;
  int WalkX = 0, WalkY = 0;
  int FallSpeed = 0;
  unsigned char HitGuard = 0;
  int WalkOdds = 0, AttackOdds = 0;
  int SpawnX = 0, SpawnY = 0;
  int DriftX = 0;
  int LastFrame = -1;
  int Armour = 0;

 protected:
  struct Shape {
    EnemyFrameSet set;
    int hotPartFromEnd;      // the blow's hot spot, counted from the end of the frame
    bool commitClearsGuard;  // a committed pending state clears HitGuard
    int bodyDeathHitStop;    // the freeze of a body blow that beats it
    FamilyStates states;
  };
  explicit FrameFamily(const Shape& shape) : shape_(shape) {}
  // Position, facing, slot and respawner, box and speeds: what every member's constructor does.
  void place(int x, int y, char facing, int walkOdds, int attackOdds, int slot, Enemycontrol* respawner);

  // The work of CurState; false when the enemy is gone (process returns 0).
  virtual bool stateWork() = 0;
  // Run after the tail of every tick that did not end the enemy.
  virtual void afterTick() {}
  virtual HitRows hitRows() const = 0;
  // The hero WalkProcess goes for (nullptr: none); the default picks between live heroes by the
  // parity of their positions.
  virtual Realactor* walkTarget();
  // The landing in the fall with no hit points and a state other than dying.
  virtual bool landsBeaten() { return explodeLost(); }
  // Out of the view while falling.
  virtual bool fallsOutOfView() { return lostFromFall(); }
  // Standing again after a fall with hit points left.
  virtual void landAlive() { CurState = OldState; }

  // Entering a state of the class's own: LastFrame -1, ActCount 0, HitGuard 0.
  void enter(char state);
  // CurFrame from the run.
  void frameOf(const FrameRun& run, int counter) { CurFrame = run.at(counter); }
  // True on the first tick of a new frame (LastFrame takes it). With `orSame` a repeated frame
  // counts as new (the states that act on every tick of their frame).
  bool newFrame(bool orSame = false);
  // A tick with hit-stop: HitStop - 1 and the counter taken back; true when frozen.
  bool frozen(int& counter);
  // Movement from the current frame's header.
  int frameMoveX() const;
  int frameMoveY() const;
  void takeFrameMoveX() { MoveX = frameMoveX(); }
  // Pixels backwards as 8.8.
  int backwards(int fixed) const { return Flip == 1 ? fixed : -fixed; }
  void startFall(char from, int drift);
  // The idle states: the run until its last tick, then `then`.
  void idle(const FrameRun& run, char then);
  // A swing's ground work: on a new frame the step is refused when blocked and turned one pixel
  // back at a ledge (false: the tick is over); else it stands on the floor.
  bool swingStep(bool fresh);
  Realactor* target() const;

  // Which frames of a knock-back carry their step.
  enum class Steps { Every, Odd, Even };
  // Knock-back along the ground (`fresh`: a new frame); false when it fell (the tick's work is
  // over). The fall comes back to `fallBackTo`.
  bool knockBack(bool fresh, Steps steps, char fallBackTo);
  // Knock-down work of a new frame; false when it fell.
  bool knockDownFrame(const KnockDown& k);
  // The thrown flight; false when it fell.
  bool thrownFlight(int hitFirst, int hitLast, bool landsInWindow, int fallDrift);
  // One tick of the fall; false when the enemy is gone.
  bool fallTick();
  bool die();
  bool explodeLost();
  bool lostFromFall();
  // Pulled onto the point in front of the hero holding it.
  void pullToHolder();

  const Shape& shape() const { return shape_; }

 private:
  Shape shape_;
};
